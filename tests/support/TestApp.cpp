/*
 * Wires the fakes into the platform that the program under test runs on.
 */
#include "support/TestApp.h"

#include "mainwindow/Connect.h"

namespace tarvik::test {

TestApp::TestApp()
{
    pf.cat = &cat;
    pf.ptt = &ptt;
    pf.ports = &ports;
    pf.store = &store;
    pf.pump = &pump;
    pf.clock = &clock;
    pf.prompter = &prompter;
    pf.files = &files;
    pf.clipboard = &clipboard;
    pf.launcher = &launcher;
    pf.screen = &screen;
    pf.pointer = &pointer;
    pf.printer = &printer;
    pf.audio = &audio;
    pf.audioOut = &audioOut;
    // These run the program's own connect code; the captured pointer stays valid because a TestApp
    // can be neither copied nor moved.
    up.openCommPorts = [this](int port, const QString& speed) { OpenCommPorts(app, port, speed); };
    up.setRigType = [this](const QString& rigType) { SetRigType(app, rigType); };
}

}  // namespace tarvik::test
