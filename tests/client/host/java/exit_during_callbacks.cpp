// exit_during_callbacks MACHINE-LIBRARY CLASS-PATH: starts the virtual machine, has a thread of the host call back
// without end, and returns from main while it does. Exits with 0, unless a callback that comes while the process
// exits breaks it.

#include <cstdlib>
#include <string>

#include "client/host/android/channel_agent.h"
#include "client/host/java/java_host.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return EXIT_FAILURE;
    }
    using namespace Lightfoot::Korbelt;
    JavaHost::StartVirtualMachine(argv[1], {std::string("-Djava.class.path=") + argv[2]});
    ChannelAgent::ReportEnterZone({});
    return EXIT_SUCCESS;
}
