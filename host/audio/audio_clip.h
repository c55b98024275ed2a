#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace host {

// A sound's data as the game sees it: a name and its length. Decoding the
// samples is the device backend's business; the null backend needs only the
// length, which WAV and Ogg Vorbis headers give without decoding.
//
// Clips are shared by the sources that play them and kept in a cache by
// key for the process, so a source copied from a template (whose fields hold
// only the key) finds the template's clip again, and a file is read once.
class AudioClip {
 public:
  // A silent clip of the given length (negative lengths read as 0), cached
  // under its name. Tests and generated sounds use it.
  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                           int channels = 1);
  // A clip from a file below the content directory ("Sounds/Click" or
  // "Sounds/Click.wav"); without an extension ".wav" then ".ogg" is tried.
  // Cached by the given path. nullptr with one log line when the path is
  // refused, the file is missing, or it is no WAV or Ogg Vorbis file.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // The cached clip of that key, else Load(key) when a file may hold it.
  static std::shared_ptr<AudioClip> Get(std::string_view key);
  // Forgets the cache (clips still held stay valid).
  static void ResetForTests();

  AudioClip(std::string name, std::string key, std::string file, float length, int frequency, int channels);

  // The file name without folder and extension, or the name given to Create.
  const std::string& name() const { return name_; }
  // What the cache knows it by, and what a source's "clip" field holds.
  const std::string& key() const { return key_; }
  // The file on disk; empty for a created clip.
  const std::string& file() const { return file_; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int samples() const;

 private:
  std::string name_;
  std::string key_;
  std::string file_;
  float length_;
  int frequency_;
  int channels_;
};

}  // namespace host
