/*
 * Turns an exception that a guarded callback let out into one log entry of type Exception, naming
 * the object if given.
 */
#include "engine/scene/guarded_call.h"

#include "base/log.h"
#include "engine/scene/object.h"

namespace Vellum {

void LogUncaught(const std::exception& error, const Object* context) {
    std::string text = Log::TracebackLine("{0}", error.what());
    if (context) {
        text += Log::Line(" (in {0} \"{1}\")", context->GetClass().GetName(), context->GetName());
    }
    Log::Write(LogType::Exception, text);
}

}  // namespace Vellum
