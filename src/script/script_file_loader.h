#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace Lightfoot {

/// Where `require`, `dofile` and ScriptState::DoFile get their scripts. This one searches folders on disk.
/// There is one loader at a time: each new one takes over, until it is disposed.
class ScriptFileLoader {
public:
    ScriptFileLoader();
    virtual ~ScriptFileLoader();
    ScriptFileLoader(const ScriptFileLoader&) = delete;
    ScriptFileLoader& operator=(const ScriptFileLoader&) = delete;

    /// Null when there is none; no script is found then.
    static ScriptFileLoader* GetCurrent();

    /// Stops being the current loader.
    void Dispose();

    void AddSearchFolder(Path folder);

    /// The script's source or bytecode, which is compiled before anything else is read. Asked exactly once for each
    /// use. The name has "/" between folders and may lack ".lua". May itself run scripts.
    virtual std::optional<ByteSpan> ReadFile(std::string_view fileName);

private:
    std::vector<Path> folders;
    std::optional<Bytes> lastRead;
};

}  // namespace Lightfoot
