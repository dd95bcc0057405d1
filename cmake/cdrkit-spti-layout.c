/*
 * The SCSI pass-through structures as cdrecord.exe hands them to Windows
 * must have the layout of the system's own ntddscsi.h. Compiled twice by
 * build-cdrecord-mingw.sh with the mingw-w64 compiler, only for its
 * assertions: once with -DSYSTEM_HEADER (mingw-w64's ntddscsi.h), once
 * with libusal's usal/spti-wnt.h. Either failing stops the build.
 */
#include <stddef.h>
#include <windows.h>
#ifdef SYSTEM_HEADER
#include <ntddscsi.h>
#else
#include <usal/spti-wnt.h>
#endif

/* 64-bit Windows: the pointer-sized fields are 8 bytes and 8-aligned. */
_Static_assert(sizeof(void *) == 8, "a 64-bit target");
_Static_assert(sizeof(SCSI_PASS_THROUGH) == 56, "SCSI_PASS_THROUGH is 56 bytes");
_Static_assert(offsetof(SCSI_PASS_THROUGH, DataBufferOffset) == 24, "DataBufferOffset at 24");
_Static_assert(sizeof(((SCSI_PASS_THROUGH *)0)->DataBufferOffset) == 8, "DataBufferOffset pointer-sized");
_Static_assert(offsetof(SCSI_PASS_THROUGH, SenseInfoOffset) == 32, "SenseInfoOffset at 32");
_Static_assert(offsetof(SCSI_PASS_THROUGH, Cdb) == 36, "Cdb at 36");
_Static_assert(sizeof(SCSI_PASS_THROUGH_DIRECT) == 56, "SCSI_PASS_THROUGH_DIRECT is 56 bytes");
_Static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, DataBuffer) == 24, "DataBuffer at 24");
_Static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, SenseInfoOffset) == 32, "SenseInfoOffset at 32");
_Static_assert(offsetof(SCSI_PASS_THROUGH_DIRECT, Cdb) == 36, "Cdb at 36");
_Static_assert(sizeof(SCSI_ADDRESS) == 8, "SCSI_ADDRESS is 8 bytes");
