// The start of the frame's message handlers and the link layer against the server peer, shared by
// the test programs that talk to the peer through the frame's own handlers: the installation path
// from the current folder, the frame's buffers and handlers, the link layer, the peer's control
// channel and an empty quote queue.
#pragma once

#include <windows.h>

#include <memory>

#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/StartupResources.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"

namespace kdtest {

inline void StartFrameLinks(std::unique_ptr<PeerControl>& peer) {
    GetCurrentDirectoryA(sizeof g_Settings.szInstallPath, g_Settings.szInstallPath);
    AllocWorkBuffers();
    AllocGlobalBuffers();
    InstallFrameMsgHandlers();
    StartLinkLayer();
    // The control channel needs the socket layer started (it starts Windows Sockets).
    peer.reset(new PeerControl());
    DrainQuoteQueue();
}

} // namespace kdtest
