#pragma once
// Row of the table "tb_Transport_Info".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_TRANSPORT_INFO(F, A) \
    F(1, U16, key)                                                                        \
    F(2, U8, kind)                  /* 0 a plain transport, other a district transport */ \
    F(3, U8, f3)                                                                          \
    F(4, U16, destination)                                                                \
    F(5, U8, f5)                                                                          \
    F(6, U32, fee)                  /* before the customer-grade discount */              \
    F(7, U8, minLevel)              /* 0 = none */                                        \
    A(8, 2, U32, requirementId)     /* 0 = none */                                        \
    F(10, W511, pathName)           /* path file "<name>.xml"; "0" = no path */           \
    F(11, U8, reverse)              /* 1 = travel the path from its end */                \
    F(12, U32, vehicleMonsterId)    /* 0 = none */                                        \
    F(13, U8, rideCameraFirst)                                                            \
    A(14, 6, S16, rideCamera)                                                             \
    F(20, U8, rideCameraLast)                                                             \
    F(21, S16, destinationEventBox) /* event box that ends the ride */                    \
    F(22, S16, travelTime)                                                                \
    F(23, W511, riderAnimation)     /* empty = default pose */                            \

// clang-format on

QM_TABLE_ROW(TB_TRANSPORT_INFO, QM_FIELDS_TB_TRANSPORT_INFO);
