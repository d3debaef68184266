// The two record players behind PlayMetafile: each walks its format's
// record list and turns records into GdiDevice calls.
#pragma once

#include "platform/imaging/metafile/gdi_device.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/record_types.h"

namespace pixblock::metafile {

void PlayWmfRecords(const Metafile& file, GdiDevice& device);
void PlayEmfRecords(const Metafile& file, GdiDevice& device);

}  // namespace pixblock::metafile
