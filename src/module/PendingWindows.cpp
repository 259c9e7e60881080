// Placeholders for windows whose units have not landed yet, so the module links meanwhile.
// The unit that defines the real function deletes its placeholder here.
#include "printing/PrintList.h"

void printing::打印列表(forms::ListView&) {}
