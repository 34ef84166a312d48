#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"

namespace pomvex {
namespace {

constexpr size_t kMaxStoreSize = size_t{64} << 20;

struct TEntry {
  std::string Key;
  std::string Name;
  TRegistryValue Value;
};

using TEntries = std::vector<TEntry>;

// JSON holds Unicode only, so bytes beyond ASCII are written as in a web address.
QString Escaped(const std::string& text) {
  return QString::fromLatin1(QByteArray::fromStdString(text).toPercentEncoding(" /\\:"));
}

std::string Unescaped(const QJsonValue& text) {
  return QByteArray::fromPercentEncoding(text.toString().toUtf8()).toStdString();
}

QJsonObject ToJson(const TEntry& entry) {
  QJsonObject object{{"key", Escaped(entry.Key)}, {"name", Escaped(entry.Name)}};
  if (entry.Value.Type == TValueType::String) {
    object["string"] = Escaped(entry.Value.Data);
  } else {
    object["binary"] = QString::fromLatin1(QByteArray::fromStdString(entry.Value.Data).toBase64());
  }
  return object;
}

std::optional<TRegistryValue> ValueFromJson(const QJsonValue& object) {
  if (object["string"].isString()) return {{TValueType::String, Unescaped(object["string"])}};
  const auto bytes = QByteArray::fromBase64Encoding(object["binary"].toString().toUtf8(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
  if (!object["binary"].isString() || !bytes) return std::nullopt;
  return {{TValueType::Binary, bytes.decoded.toStdString()}};
}

// Nothing if the text is damaged.
std::optional<TEntries> Parse(const std::string& text) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
  if (!document.isArray()) return std::nullopt;
  TEntries entries;
  for (const QJsonValue object : document.array()) {
    const std::optional<TRegistryValue> value = ValueFromJson(object);
    if (!value || !object["key"].isString() || !object["name"].isString()) return std::nullopt;
    entries.push_back({Unescaped(object["key"]), Unescaped(object["name"]), *value});
  }
  return entries;
}

std::string Format(const TEntries& entries) {
  QJsonArray array;
  for (const TEntry& entry : entries) array.append(ToJson(entry));
  return QJsonDocument(array).toJson().toStdString();
}

TEntries::iterator Find(TEntries& entries, std::string_view key, std::string_view name) {
  const QString wanted = DisplayText(name);
  return std::ranges::find_if(entries, [&](const TEntry& entry) {
    return SameText(entry.Key, key) &&
           DisplayText(entry.Name).compare(wanted, Qt::CaseInsensitive) == 0;
  });
}

// Held until the file is closed, which the system does for a host that dies. A host that is
// stopped while it holds the lock would keep every other waiting, so the wait has an end.
TFile Lock(const std::string& path, std::chrono::milliseconds longestWait) {
  const auto giveUp = std::chrono::steady_clock::now() + longestWait;
  TFile lock = TFile::Open(path, O_RDWR | O_CREAT, 0600);
  while (flock(lock.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
    lock.Check(errno == EWOULDBLOCK || errno == EINTR);
    lock.Check(std::chrono::steady_clock::now() < giveUp);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return lock;
}

// Nothing is ever renamed over an earlier damaged store, which may be all that is left of the
// user's settings. Called under the lock, so no other host takes the same name meanwhile.
std::string SetAside(const std::string& store) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char time[16] = {};
  std::strftime(time, sizeof time, "%Y%m%d-%H%M%S", &utc);
  const std::string stem = store + ".damaged-" + time;
  std::string aside = stem;
  struct stat status {};
  for (int copy = 2; lstat(aside.c_str(), &status) == 0; ++copy)
    aside = stem + '-' + std::to_string(copy);
  if (std::rename(store.c_str(), aside.c_str()) != 0)
    throw std::system_error(errno, std::generic_category(), store);
  return aside;
}

}  // namespace

std::optional<std::string> TRegistry::SetAsideDamaged() const {
  if (!FileExists(StorePath())) return std::nullopt;
  const TFile lock = Lock(Folder + "registry.lock", LockWait);
  const std::optional<std::string> text = TryReadFileStart(StorePath(), kMaxStoreSize);
  if (!text || Parse(*text)) return std::nullopt;
  return SetAside(StorePath());
}

std::optional<TRegistryValue> TRegistry::Read(std::string_view key, std::string_view name) const {
  const std::string text = TryReadFileStart(StorePath(), kMaxStoreSize).value_or("");
  TEntries entries = Parse(text).value_or(TEntries());
  const auto entry = Find(entries, key, name);
  return entry == entries.end() ? std::nullopt : std::optional(entry->Value);
}

void TRegistry::Write(std::string_view key, std::string_view name,
                      const TRegistryValue& value) const {
  CreateFolder(Folder);
  const TFile lock = Lock(Folder + "registry.lock", LockWait);
  std::optional<TEntries> stored = Parse(ReadFileStart(StorePath(), kMaxStoreSize).value_or("[]"));
  if (!stored) SetAside(StorePath());

  TEntries entries = std::move(stored).value_or(TEntries());
  if (const auto entry = Find(entries, key, name); entry != entries.end()) {
    entry->Value = value;
  } else {
    entries.push_back({std::string(key), std::string(name), value});
  }
  ReplaceFile(StorePath(), Format(entries));
}

std::vector<std::string> TRegistry::ValueNames(std::string_view key) const {
  const std::string text = TryReadFileStart(StorePath(), kMaxStoreSize).value_or("");
  std::vector<std::string> names;
  for (const TEntry& entry : Parse(text).value_or(TEntries())) {
    if (SameText(entry.Key, key)) names.push_back(entry.Name);
  }
  return names;
}

void TRegistry::Delete(std::string_view key, std::string_view name) const {
  if (!Read(key, name)) return;
  const TFile lock = Lock(Folder + "registry.lock", LockWait);
  std::optional<TEntries> stored = Parse(ReadFileStart(StorePath(), kMaxStoreSize).value_or("[]"));
  if (!stored) return;
  const auto entry = Find(*stored, key, name);
  if (entry == stored->end()) return;
  stored->erase(entry);
  ReplaceFile(StorePath(), Format(*stored));
}

}  // namespace pomvex
