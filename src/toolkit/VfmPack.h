// Record packing by field layout: records kept in keyed record files, in table files and sent
// by the history server are compressed field by field (zero bytes of number fields and the
// empty tails of text fields dropped). The bit layout is exchanged with the server and stored in
// files, so it is fixed.
// Dependency rule: the C runtime only.
#ifndef KD_TOOLKIT_VFMPACK_H
#define KD_TOOLKIT_VFMPACK_H

#include <stddef.h>
#include <stdint.h>

// Every record handled here starts with this header; a packed record has bit 15 of its kind
// set and its packed body's length as its length.
struct VfmRecordHeader {
    uint16_t wKind;
    uint16_t wLength;
};
static_assert(sizeof(VfmRecordHeader) == 4, "VfmRecordHeader");
static_assert(offsetof(VfmRecordHeader, wLength) == 2, "VfmRecordHeader.wLength");

enum : uint16_t { VFM_KIND_PACKED = 0x8000 };

// A field layout: the number of fields n, then n widths in the order of the body's fields. A
// width w > 0 is a fixed field of w bytes, -w a text field of w bytes (a NUL-terminated text;
// only the text is stored), 0 an empty field. A layout fits a record when the magnitudes of its
// widths add up to the record's body length. Layouts are the callers' constant tables.
typedef int32_t VfmLayout;

// The body length a layout describes (the sum of the magnitudes of its widths).
int VfmLayoutBytes(const VfmLayout* pLayout);
// Room a packed record may need: the header, the body and 3 bits per field, in whole bytes.
int VfmPackedBound(const VfmLayout* pLayout);

// Writes the packed record (header and packed body) to pDest and returns its size in bytes.
// When the layout is null or does not fit the source, pDest receives an exact copy of the
// source (its kind's bit 15 kept clear). pDest must have room for VfmPackedBound bytes (or the
// source's size for a copy). Bits after the packed body's last bit are left as they were.
int VfmPackRecord(void* pDest, const void* pSrc, const VfmLayout* pLayout);

// Expands a packed record of cbSrc bytes (as received or read) into pDest, which has room for
// cbDest bytes: the kind without bits 11 to 15, the layout's body length, each field filled to
// its width. With a null layout the record is copied as it stands. Bit 15 is not tested: the
// caller knows from the kind or the message whether a record is packed. The size written, or -1
// (nothing written) when the record's bytes end inside its header, its body length or a field,
// or when pDest is too small.
int VfmUnpackRecord(void* pDest, int cbDest, const void* pSrc, int cbSrc, const VfmLayout* pLayout);

#endif
