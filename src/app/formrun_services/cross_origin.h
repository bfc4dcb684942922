#pragma once
// Which web pages may call the server: the browser version of the game runs on an origin of its
// own (http://localhost:8080, say) and its fetches carry that origin. A request from an origin
// named in the list is answered with the headers that let the page read the answer (and its
// preflight is answered here); a request from any other origin is refused with 403 before it is
// routed. Requests with no origin (the desktop game, tools) pass as before.
#include <httplib.h>

#include <string>
#include <vector>

namespace formrun_services {

void AllowCrossOrigin(httplib::Server& http, std::vector<std::string> origins);

}  // namespace formrun_services
