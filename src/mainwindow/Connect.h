#pragma once

#include "rig/App.h"

namespace tarvik {

// Bringing the link to the radio up and down: the On/Off box, the ports, taking
// and giving back control.

// The box's click procedure; runs for a click and for every change made by code.
void chkOnOff_Click(App& app);
// Code changes the box only through this: the value is stored and, when it
// changed, chkOnOff_Click runs.
void SetOnOffBox(App& app, bool on);
// The operator's click on the box. While chkOnOff_Click runs the change is
// refused: the box keeps its value and the window shows it again.
void chkOnOff_UserClick(App& app, bool on);

// Opens the CAT port on port with the line settings speed, then the extra PTT
// port when it is enabled. Callers test the CAT port's open state afterwards. A
// reconnect shows the CAT port's message but not the extra port's two: those
// come at most once per connection.
void OpenCommPorts(App& app, int port, const QString& speed, bool reconnect = false);
// Takes control of the radio on the open CAT port, writes "Active" and starts
// the poll timer. False, with nothing done, while the CAT port is closed, and
// false after a failed FT-450 handshake.
bool TakeControl(App& app);
// Stops the poll timer, gives the radio back and writes "InActive"; the ports
// stay open.
void ReleaseControl(App& app);
// A second termination signal before the shutdown released the radio: what the
// release does on the wire, done now and waiting on nothing the radio says:
// every PTT line low, receive when a transmit was on or being keyed, the
// model's release frame, both ports closed (their lines low), then "InActive"
// in the status record. Each wait for the port is bounded: a radio that does
// not read holds it up by at most kReleaseBacklogMs and kReleaseWireMs.
void ReleaseAtOnce(App& app);
inline constexpr int kReleaseBacklogMs = 150;
inline constexpr int kReleaseWireMs = 250;

// The CAT port's RTS follows the transmit lamp; the extra PTT port's lines are
// raised only while Transmitting, so that they can never hold the radio keyed.
void ApplyLinkRts(App& app);

// Sets RigType (the settings dialog): a new model has reported no transmit yet,
// and the requests raised for the old one are dropped.
void SetRigType(App& app, const QString& rigType);
// Every request to the radio dropped, a pending transmit with its lines; a
// request for receive stays.
void DropRadioRequests(App& app);

// "COM Port n is not available..." with "PTT " or nothing before it.
QString PortNotAvailableMessage(const QString& prefix, int port);

}  // namespace tarvik
