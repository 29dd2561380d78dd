#include "support/TestApp.h"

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
}

}  // namespace tarvik::test
