#pragma once
// Row of the table "tb_CashShop".
#include "Table/TableRow.h"

// clang-format off
#define QM_FIELDS_TB_CASHSHOP(F, A) \
    F(1, U32, key)                                                                  \
    F(2, U16, mainCategory)                                                         \
    F(3, U16, subCategory) /* the tb_Shop_String text of the sub category */        \
    F(4, U8, onSale) /* 1: on sale */                                               \
    F(5, U32, itemId)                                                               \
    F(6, U8, amountUnit) /* 1: unit kind 1, else kind 2 */                          \
    F(7, U8, giftable) /* 1: may be sent as a gift */                               \
    F(8, U8, f8)                                                                    \
    F(9, U32, displayOrder)                                                         \
    F(10, U8, timeLimited) /* 1: sold only between saleStart and saleEnd */         \
    F(11, W511, saleStart) /* "YYYY-MM-DD hh:mm:ss" */                              \
    F(12, W511, saleEnd)                                                            \
    F(13, U8, limitKind) /* the purchase limit kind, 0 none */                      \
    F(14, U16, purchaseLimit)                                                       \
    F(15, U8, levelLimit)                                                           \
    F(16, U16, billingId) /* the tb_CashBilling_Info row */                         \
    F(17, U16, extraMark) /* signed: the item row shows a mark when not 0 */        \
    F(18, U8, f18)                                                                  \
    F(19, U8, probabilityKind) /* 1: probabilityAddress holds the drop-rate page */ \
    F(20, W511, probabilityAddress)                                                 \

// clang-format on

QM_TABLE_ROW(TB_CASHSHOP, QM_FIELDS_TB_CASHSHOP);

// The product table has no mileage column: every product's mileage id is 0,
// so no product shows a mileage tooltip.
constexpr std::uint16_t CashShopMileageId(const TB_CASHSHOP&) { return 0; }
