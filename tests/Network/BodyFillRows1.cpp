// The fill functions of fill share 1 (see FillShareOf in BodyFillRows.h).
#include "BodyFillShare.h"

template void nettest::AddBodyFills<1>(std::vector<std::pair<std::uint16_t, nettest::BodyFill>>& rows);
