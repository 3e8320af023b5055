#pragma once
// What the network layer needs of the rest of the client, as three small
// interfaces that start-up installs (System/NetworkServicesSetup.cpp): the
// connection boxes of the UI, the application's quitting and frame rate, and
// the deferred-packet manager. Without them the network layer logs instead of
// showing a box, reports a frame rate of 0 and defers nothing.
#include <functional>
#include <string>

class XPacket;

// The common message box with one "OK" button, for the connection notices.
class IConnectionNotice {
public:
    virtual ~IConnectionNotice() = default;
    // Opens the box; onOk runs when the user confirms it. False when no box
    // could be opened.
    virtual bool OpenConnectionBox(const wchar_t* title, const std::wstring& body, std::function<void()> onOk) = 0;
};

// The running application.
class IApplicationControl {
public:
    virtual ~IApplicationControl() = default;
    virtual void Quit() = 0;
    virtual float GetFramesPerSecond() const = 0;
};

// Takes a received message out of the way to hand it back later (true), or
// leaves it to be handled now (false).
class IPacketDeferral {
public:
    virtual ~IPacketDeferral() = default;
    virtual bool Defer(const XPacket& packet) = 0;
};
