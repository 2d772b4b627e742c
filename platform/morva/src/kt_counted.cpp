// The host's global object MORVA and the out-of-line part of KT_Counted.
#include "morva/kt_counted.h"

Morva_Global MORVA;

KT_Counted::~KT_Counted() = default;
