#pragma once
// Connects the network layer to the rest of the client (Network/NetworkServices.h):
// the UI's message box for the connection notices, the application for
// quitting and the frame rate, the deferred-packet manager with the
// "Async Packet" setting as its switch, the force, room and maze state of
// the content requests, and the world the drops land in. Start-up installs them once the
// application and the central services exist; shutdown removes them first.
void InstallNetworkServices();
void RemoveNetworkServices();
