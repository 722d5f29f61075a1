#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/graphics/shading/shader.h"

namespace Vellum {

enum class ShaderStage { Vertex, Fragment, Compute };

/// The GLSL of one variant of a pass, with its includes filled in and every line traceable to its file.
class GlslText {
public:
    GlslText(const ShaderPass& pass, uint64_t keywordMask, std::string_view fileName,
             std::span<const ShaderFile> includes);

    /// The file that a line includes; empty for any other line.
    static std::string_view GetIncludedFile(std::string_view line);

    std::string ForStage(ShaderStage stage) const;

    /// Turns the first line of a compiler's log into "FILE:LINE: cause".
    std::string Explain(std::string_view log) const;

private:
    void Append(std::string_view text, int file, int firstLine, std::span<const ShaderFile> includes);
    void Include(std::string_view fileName, std::span<const ShaderFile> includes);

    std::string body;
    /// By the numbers that the line directives give them.
    std::vector<std::string> fileNames;
    int firstLineOfPass = 0;
};

}  // namespace Vellum
