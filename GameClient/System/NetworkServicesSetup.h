#pragma once
// Connects the network layer to the rest of the client (Network/NetworkServices.h):
// the UI's message box for the connection notices, the application for
// quitting and the frame rate, and the deferred-packet manager with the
// "Async Packet" setting as its switch. Start-up installs them once the
// application and the central services exist; shutdown removes them first.
void InstallNetworkServices();
void RemoveNetworkServices();
