/* The least that passes for a driver. It repeats on stderr what it is told. */

#include <stdio.h>

#include "pomvex/plugin.h"

void Query_Printer(TPrinterInfo* info) { (void)info; }

TBoolean Set_Plugin_Datatype(int32_t kind, const TString255* value) {
  return fprintf(stderr, "%d=%.*s;", kind, value->Length, value->Chars) > 0;
}
