// Probes at the client library: the program defines the client's calls that the module and the
// stand-in siblings make (the stand-ins, loaded at run time, find them in the program first) and
// hands each to the real library, except the one call a probe is armed for, where the network or
// the server misbehaves as it would for an administrator:
//   lostCommitAnswer  the COMMIT reaches the server and is applied, its answer never arrives (2013);
//   lostMidFetch      the connection breaks while a result set is being read (2013);
//   failingResult     mysql_store_result gives no result set although the connection lives (2008).
// Faults on the whole server (a row lock held elsewhere, the server gone between two actions) need
// no shim and are made by the tests themselves.
#pragma once

struct st_mysql;

namespace probes {

enum class Probe { lostCommitAnswer, lostMidFetch, failingResult };

// Arms the probe for the nth call it watches on that connection (COMMITs, or stored results),
// counted from now; disarms any other.
void arm(st_mysql* conn, Probe, int nth);
void disarm();
// Whether the armed probe has struck since it was armed.
bool struck();

// A server of a kind that takes no per-statement settings: every "SET STATEMENT ... FOR" statement
// on the connection is refused as a syntax error (1064) without reaching the server. nullptr ends it.
void refuseStatementSettings(st_mysql* conn);

} // namespace probes
