// Placeholders for windows whose units have not landed yet, so the module links meanwhile.
// The unit that defines the real function deletes its placeholder here.
#include "issuing/IssuedTaskWindow.h"
#include "printing/PrintList.h"
#include "reading/LetterWindow.h"
#include "reading/TaskReviewWindow.h"

void issuing::显示下发任务管理() {}
void printing::打印列表(forms::ListView&) {}
void reading::显示任务查阅() {}
void reading::显示任务信件() {}
