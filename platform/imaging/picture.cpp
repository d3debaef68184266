#include "platform/imaging/picture.h"

#include <array>
#include <cctype>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/bitmap.h"
#include "platform/imaging/icon.h"
#include "platform/imaging/jpeg_image.h"
#include "platform/imaging/metafile_image.h"
#include "platform/imaging/picture_file.h"

namespace {

struct GraphicClass {
  std::string_view className;
  std::array<std::string_view, 2> extensions;  // "" where a class has fewer
  std::unique_ptr<TGraphic> (*create)();
};

template <class T>
std::unique_ptr<TGraphic> Create() {
  return std::make_unique<T>();
}

constexpr std::array<GraphicClass, 4> Classes{{
    {"TBitmap", {"bmp", ""}, &Create<TBitmap>},
    {"TIcon", {"ico", ""}, &Create<TIcon>},
    {"TMetafile", {"wmf", "emf"}, &Create<TMetafile>},
    {"TJPEGImage", {"jpg", "jpeg"}, &Create<TJPEGImage>},
}};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const GraphicClass* ClassForExtension(std::string_view extension) {
  if (extension.empty()) return nullptr;
  for (const GraphicClass& c : Classes)
    for (std::string_view e : c.extensions)
      if (!e.empty() && SameText(e, extension)) return &c;
  return nullptr;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& FileName) {
  const std::string_view extension = pixblock::FileExtension(FileName);
  const GraphicClass* cls = ClassForExtension(extension);
  if (!cls) throw EInvalidGraphic(pixblock::messages::FormatS(pixblock::messages::UnknownExtension, extension));
  auto graphic = cls->create();
  graphic->LoadFromBytes(pixblock::ReadPictureFile(FileName));
  Assign(std::move(graphic));
}

void TPicture::LoadFromClassData(std::string_view className, std::vector<std::uint8_t> data) {
  for (const GraphicClass& c : Classes) {
    if (c.className != className) continue;
    auto graphic = c.create();
    graphic->LoadFromBytes(std::move(data));
    Assign(std::move(graphic));
    return;
  }
  throw EInvalidGraphic(pixblock::messages::FormatS(pixblock::messages::UnknownPictureClass, className));
}

void TPicture::Assign(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  if (OnChange) OnChange();
}
