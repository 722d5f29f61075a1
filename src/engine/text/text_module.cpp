/*
 * Embeds the text shaders, registers the text classes and has changed texts built in the phase
 * before canvases.
 */
#include "engine/text/text_module.h"

#include "engine/scene/frame_loop.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"

namespace Vellum {

void EmbedTextShaders();

void StartText() {
    EmbedTextShaders();
    ClassRegistry::Register<Font, TextMesh>();
    FrameLoop::Add(FramePhase::BeforeCanvases, TextMesh::BuildChanged);
}

}  // namespace Vellum
