#pragma once

constexpr int MSGDB_TEXT_SZ = 256;

// The message texts in "data/db/string.db" (table t_msg: id, text, one more
// column), read through one connection into one text buffer.
void MsgDbOpen();
void MsgDbClose();
// The text of message id, Shift-JIS; valid until the next call. An id with
// no row gives the text fetched last; errors and a closed database give "",
// reported with the database's name.
const char* MsgDbGet(int id);
