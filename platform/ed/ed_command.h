#pragma once

struct resbuf;

// Runs one whole command from its arguments: (type code, value) pairs closed by RTNONE
// (or 0), the first an RTSTR naming the command. Values: RTSTR const char*, RTENAME
// ads_name, RTREAL / RTANG double, RTSHORT / RTLONG int, RTPOINT / RT3DPOINT const double*.
//
// The commands known:
//   "_.wipeout" "_p" <entity name> "_yes" | "_no"
//     a wipeout in the current space, on the current layer, with the outline of the named
//     closed lightweight polyline (arcs as chords of at most 5 degrees); "_yes" erases the
//     polyline.
// RTNORM when the command ran; RTREJ for a command not known; RTERROR for arguments it
// cannot take (the drawing is then unchanged); whatever the editor's fault plan arms for
// a refused command. With CMDECHO on, the command line shows the command.
int acedCommand(int rtype, ...);
// The same from a result-buffer chain.
int acedCmd(const resbuf* args);
