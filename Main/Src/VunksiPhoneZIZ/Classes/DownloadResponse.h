// The receiver of the advert image: a downloaded PNG or JPEG becomes a 32-bit TGA (18-byte
// header, pixels blue, green, red, alpha, rows top to bottom) in the one advert image file; a TGA
// download is stored as it came. The suggested file name is used only for its extension, so
// nothing the server says chooses where a file goes. Files are replaced atomically (written
// beside and renamed). Any other kind, an image wider or higher than kMaxSide, or one that does
// not decode stores nothing. The receiver works on the advert client through Client.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "VunksiPhoneZIZ/Classes/DownloadHelper.h"

class DownloadResponse final : public DownloadHelperDelegate {
 public:
  static constexpr uint32_t kMaxSide = 4096;

  // What the receiver changes in the advert client.
  class Client {
   public:
    virtual ~Client() = default;
    virtual void setAdServerState(int32_t state) = 0;
    // The image file was written (true) or nothing was stored (false).
    virtual void setImageFileSaved(bool saved) = 0;
    // Forgets the advert (the facade's ForgetAdvert).
    virtual void ForgetAdvert() = 0;
    // The one file images are stored in (the save folder's advert image).
    virtual std::string ImageFilePath() = 0;
  };

  enum class Kind { kPng, kJpeg, kTga, kOther };

  // The shared receiver, created on first use.
  static DownloadResponse& theInstance();
  void SetClient(Client* client) { m_Client = client; }

  void didReceiveFilename(const std::string& name) override;
  void didReceiveData(std::vector<uint8_t> data) override;
  void dataDownloadFailed(const std::string& reason) override;
  void dataDownloadAtPercent(double fraction) override;

  // The kind a file name's extension gives (".png", ".jpg"/".jpeg", ".tga", without case).
  static Kind KindOfName(std::string_view name);
  // Decodes a PNG or JPEG into 8-bit RGBA rows, top to bottom. False (nothing in the outputs)
  // when it does not decode, a side is 0 or above kMaxSide.
  static bool DecodeImage(Kind kind, const uint8_t* bytes, size_t size, std::vector<uint8_t>& rgba,
                          uint32_t& width, uint32_t& height);
  // The TGA file of an RGBA image: the 18-byte header and the pixels blue, green, red, alpha.
  static std::vector<uint8_t> MakeTga(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height);
  // Stores bytes as path, replacing an older file atomically; false leaves the old file.
  static bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
  // What didReceiveData stores for a download of that kind: the file's bytes, or false.
  static bool ImageFileBytes(Kind kind, std::vector<uint8_t> data, std::vector<uint8_t>& file);

  // The name the last response suggested.
  const std::string& SuggestedName() const { return m_SuggestedName; }

 private:
  Client* m_Client = nullptr;
  std::string m_SuggestedName;
};
