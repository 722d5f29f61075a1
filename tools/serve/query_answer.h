#pragma once

#include <string>

namespace Lightfoot::Serve {

/// What a query answer tells a client: where the content lies, where step reports go, and the version of the content.
/// The rest of the answer is decided per player by a real query server (the player's address, the switches).
struct QueryAnswerFields {
    std::string firstRoot;
    std::string secondRoot;
    std::string reportUrl;  ///< Empty where nobody takes step reports.
    std::string version;    ///< The first line of the cooked tree's version.txt.
};

/// The answer as JSON, the one that lightfoot-serve gives and that lightfoot-cook writes for any web server to serve.
std::string MakeQueryAnswer(const QueryAnswerFields& fields);

}  // namespace Lightfoot::Serve
