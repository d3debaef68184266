// Build-time tool: wraps a picture file in the stored-picture layout that
// the form description's picture property carries (class name as a
// length-prefixed string, signed 32-bit little-endian length, the bytes).
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: pack_picture CLASS_NAME INPUT OUTPUT\n";
    return 2;
  }
  const std::string className = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad() || className.size() > 255 || bytes.size() > INT32_MAX) {
    std::cerr << "pack_picture: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out.put(static_cast<char>(className.size()));
  out << className;
  const auto length = static_cast<std::uint32_t>(bytes.size());
  for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((length >> shift) & 0xFF));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
