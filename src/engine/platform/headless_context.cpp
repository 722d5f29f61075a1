#include "engine/platform/headless_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <future>
#include <thread>

#include "base/log.h"
#include "engine/platform/http_client.h"

namespace Vellum {
namespace {

struct HeadlessContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

HeadlessContext CreateContext() {
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    HeadlessContext created;
    created.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(created.display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        created.context = eglCreateContext(created.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    }
    if (created.context == EGL_NO_CONTEXT) {
        Log::Error("No headless OpenGL ES 3 context (EGL error {0}); is libegl-mesa0 installed?", eglGetError());
    }
    return created;
}

/// The creation that PrepareHeadlessContext began, until the context is first made current.
std::future<HeadlessContext> preparing;
bool isCreated = false;
/// Makes the context, then opens libraries. The driver's libraries, which this thread loads, register the destructors
/// of their statics as they load, later than any static of ours, so an exit runs those first and tears the driver down
/// under the thread, which then crashes or spins. An exit destroys the exiting thread's thread-local objects before any
/// static object or exit handler, so this one, made on the main thread, joins the thread before anything is torn down:
/// on a return from main or an exit, stopped or not. Platform::Stop joins it earlier.
thread_local std::jthread preparer;

}  // namespace

void PrepareHeadlessContext() {
    if (!isCreated && !preparing.valid()) {
        std::promise<HeadlessContext> created;
        preparing = created.get_future();
        preparer = std::jthread([created = std::move(created)]() mutable {
            created.set_value(CreateContext());
            // While the first frame draws, the libraries that the frames after it need are opened here: the driver
            // no longer holds the loader then, and the main thread would otherwise open them on its way.
            HttpClient::OpenLibrary();
        });
    }
}

void FinishHeadlessPreparation() {
    if (preparer.joinable()) {
        preparer.join();
    }
}

bool MakeHeadlessContextCurrent() {
    static const HeadlessContext headless = [] {
        if (!preparing.valid()) {
            return CreateContext();
        }
        const HeadlessContext prepared = preparing.get();
        // Each thread has an interface of its own to bind.
        eglBindAPI(EGL_OPENGL_ES_API);
        return prepared;
    }();
    isCreated = true;
    if (headless.context == EGL_NO_CONTEXT) {
        return false;
    }
    return eglGetCurrentContext() == headless.context ||
           eglMakeCurrent(headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, headless.context);
}

}  // namespace Vellum
