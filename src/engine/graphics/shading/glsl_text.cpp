/*
 * Builds the GLSL source of one shader variant and translates compiler messages back to places in
 * the files it came from. The constructor fills body with the keyword defines and then the pass's
 * code, where Append and Include call each other to expand includes in place. ForStage puts a head
 * before that one body. Line directives and Explain share one scheme: the index in fileNames times
 * kLinesPerFile, plus the line.
 */
#include "engine/graphics/shading/glsl_text.h"

#include <cstdio>

#include "base/format.h"
#include "base/strings.h"
#include "engine/graphics/shading/shader_library.h"

namespace Vellum {
namespace {

/// Some compilers drop the file number of a line directive, so the file is told by the line number.
constexpr int kLinesPerFile = 100000;

constexpr std::string_view kPrecisions =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp samplerCube;\n"
    "precision highp sampler2DShadow;\n";

// Positions are invariant so that a pass can test for exactly the depth that another wrote.
constexpr std::string_view kVertexHead =
    "#version 300 es\n#define VERTEX\n#define varying out\ninvariant gl_Position;\n";
constexpr std::string_view kFragmentHead =
    "#version 300 es\n#define FRAGMENT\n#define varying in\nlayout(location = 0) out highp vec4 fragColor;\n";
constexpr std::string_view kComputeHead = "#version 310 es\n#define COMPUTE\nprecision highp image2D;\n";

}  // namespace

GlslText::GlslText(const ShaderPass& pass, uint64_t keywordMask, std::string_view fileName,
                   std::span<const ShaderFile> includes)
    : fileNames{std::string(fileName)} {
    // A bit's position is the keyword's index in the pass: mask 5 defines keywords 0 and 2.
    for (size_t bit = 0; bit < pass.keywords.size(); ++bit) {
        if (keywordMask >> bit & 1) {
            body += Format("#define {0} 1\n", pass.keywords[bit].GetName());
        }
    }
    for (const ShaderCode& code : pass.code) {
        Append(code.text, 0, code.firstLine, includes);
        // The last block's start remains, for Explain to name when a log gives no usable place.
        firstLineOfPass = code.firstLine;
    }
}

std::string_view GlslText::GetIncludedFile(std::string_view line) {
    constexpr std::string_view kDirective = "#include";
    line = Trim(line);
    if (!line.starts_with(kDirective)) {
        return {};
    }
    const std::vector<std::string_view> pieces = Split(line, '"');
    return pieces.size() > 2 ? pieces[1] : std::string_view();
}

void GlslText::Append(std::string_view text, int file, int firstLine, std::span<const ShaderFile> includes) {
    int number = firstLine;
    const auto markLine = [&] { body += Format("#line {0}\n", file * kLinesPerFile + number); };
    markLine();
    for (std::string_view line : Split(text, '\n')) {
        const std::string_view included = GetIncludedFile(line);
        if (included.empty()) {
            body.append(line).push_back('\n');
        } else {
            Include(included, includes);
        }
        ++number;
        // The marks around an include are skipped with its branch, so the count is set right where a branch ends.
        if (!included.empty() || TrimStart(line).starts_with("#el") || TrimStart(line).starts_with("#endif")) {
            markLine();
        }
    }
}

void GlslText::Include(std::string_view fileName, std::span<const ShaderFile> includes) {
    if (std::ranges::find(fileNames, fileName) != fileNames.end()) {
        return;
    }
    const auto own = std::ranges::find(includes, fileName, &ShaderFile::name);
    const std::optional<std::string_view> text =
        own != includes.end() ? std::optional<std::string_view>(own->text) : ShaderLibrary::FindEmbeddedFile(fileName);
    if (!text) {
        // Left to the compiler to report, so a missing file in a branch that is compiled out does
        // no harm.
        body += Format("#error cannot find {0}\n", fileName);
        return;
    }
    // Entered before its text is appended: the index must be the new name's, and a file that
    // includes itself, directly or through others, finds its name and stops.
    fileNames.emplace_back(fileName);
    Append(*text, CountOf(fileNames) - 1, 1, includes);
}

std::string GlslText::ForStage(ShaderStage stage) const {
    std::string text(stage == ShaderStage::Vertex ? kVertexHead
                                                  : (stage == ShaderStage::Fragment ? kFragmentHead : kComputeHead));
    return text.append(kPrecisions).append(body);
}

std::string GlslText::Explain(std::string_view log) const {
    // Drivers agree on little more than "0:LINE" somewhere ahead of the cause.
    const std::string complaint(Split(log, '\n').front());
    const size_t start = std::min(complaint.find_first_of("0123456789"), complaint.size());
    unsigned line = 0;
    const bool hasPlace = std::sscanf(complaint.c_str() + start, "0:%9u", &line) == 1;
    const size_t file = line / kLinesPerFile;
    const size_t cause = complaint.find(": ", start);
    if (!hasPlace || file >= fileNames.size() || cause == std::string::npos) {
        return Format("{0}:{1}: {2}", fileNames.front(), firstLineOfPass, complaint);
    }
    return Format("{0}:{1}{2}", fileNames[file], line % kLinesPerFile, complaint.substr(cause));
}

}  // namespace Vellum
