/*
 * Builds the query's answer as nested JSON objects and returns it as compact text.
 */
#include "serve/query_answer.h"

#include <nlohmann/json.hpp>

namespace Lightfoot::Serve {

std::string MakeQueryAnswer(const QueryAnswerFields& fields) {
    nlohmann::json answer;
    answer["ret"] = "ok";
    // Refers into the answer, so what is set through it lands there; subscripting creates the
    // missing levels.
    nlohmann::json& parameters = answer["param_list"];
    parameters["update_url"] = fields.firstRoot;
    parameters["update_url2"] = fields.secondRoot;
    parameters["report_url"] = fields.reportUrl;
    parameters["client_ip"] = "127.0.0.1";
    parameters["switch_list"]["update_package"] = false;
    answer["version_info"]["assets_info"]["version"] = fields.version;
    return answer.dump();
}

}  // namespace Lightfoot::Serve
