#pragma once

#include <string>
#include <vector>

#include "base/prelude.h"

namespace Lightfoot::Serve {

constexpr int kStatusOk = 200;
constexpr int kStatusFound = 302;
constexpr int kStatusBadRequest = 400;
constexpr int kStatusNotFound = 404;
constexpr int kStatusServerError = 500;
constexpr int kStatusUnavailable = 503;

/// One field of a multipart form.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct Request {
    std::string method;
    std::string path;   ///< Decoded, with its leading "/".
    std::string query;  ///< What followed "?", as it was sent.
    std::string body;
    std::vector<FormPart> form;
    int connection = 0;  ///< Requests that shared a connection share this number.
};

struct Response {
    int status = kStatusOk;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::string location;  ///< The target of a redirect.

    static Response NotFound() { return {kStatusNotFound, "Not Found", "text/plain"}; }
};

}  // namespace Lightfoot::Serve
