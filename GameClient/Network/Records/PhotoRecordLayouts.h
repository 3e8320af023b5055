#pragma once
// Wire layouts of the profile photo records, in wire order.
#include "Network/Records/PhotoRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STPhotoInfo, Field(&R::photoId), Field(&R::valueByte), Field(&R::favorite), Field(&R::equipped), Field(&R::value64));
QM_RECORD(STPhotoList, Field(&R::value), List<std::int16_t>(&R::photos));
QM_RECORD(STPhotoUpdate, Field(&R::photo), Field(&R::valueByte));
