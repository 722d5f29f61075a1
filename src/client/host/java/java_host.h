#pragma once

#include <string>
#include <vector>

#include "client/host/android/host_application.h"

namespace Lightfoot::Korbelt {

/// The host application as Java classes, reached through JNI. On a phone the virtual machine arrives with JNI_OnLoad.
class JavaHost {
public:
    /// Null while there is no virtual machine.
    static HostApplication* Find();

    /// On a desktop: loads the library (libjvm.so) and starts a machine with options such as "-Djava.class.path=...".
    /// A process has one machine for good, so a second call does nothing. Throws HostException when it fails.
    static void StartVirtualMachine(const std::string& library, const std::vector<std::string>& options);

    /// The same from the stored settings "Host.jvmLibrary" and "Host.classPath", when the first is set. Logs a failure.
    static void StartFromSettings();
};

}  // namespace Lightfoot::Korbelt
