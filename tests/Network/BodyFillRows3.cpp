// The fill functions of fill share 3 (see FillShareOf in BodyFillRows.h).
#include "BodyFillShare.h"

template void nettest::AddBodyFills<3>(std::vector<std::pair<std::uint16_t, nettest::BodyFill>>& rows);
