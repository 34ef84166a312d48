#include "driver/upload_mail.h"

#include <QByteArray>
#include <stdexcept>

#include "base/files.h"
#include "base/paths.h"

namespace pomvex {
namespace {

constexpr std::string_view kBoundary = "----=_NextPart_000_003F_01C0433F.CFDDE3C0";
constexpr int kBytesPerLine = 45;  // 60 characters of base64

// Within a header a line break would start a header of its own, and a quote or bracket would end
// the quoted name or the address early.
std::string HeaderSafe(std::string_view text, std::string_view alsoUnsafe) {
  std::string safe(text);
  for (char& c : safe) {
    if (static_cast<unsigned char>(c) < 32 || c == 127)
      c = ' ';
    else if (alsoUnsafe.find(c) != std::string_view::npos)
      c = '_';
  }
  return safe;
}

// An address holds no blank, no control character, none of the marks that end or separate
// addresses in a header, and one "@" at most: it ends at the first character that breaks this.
std::string AddressSafe(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u == 127 ||
        std::string_view("\"<>,;:()[]\\").find(c) != std::string_view::npos ||
        (c == '@' && safe.find('@') != std::string::npos))
      break;
    safe += c;
  }
  return safe;
}

// "Name <address>", or the name alone when there is no address.
std::string SenderOf(const TUploadMail& mail) {
  const std::string name = HeaderSafe(mail.SenderName, "\"\\<>,;:@()[]");
  const std::string address = AddressSafe(mail.SenderAddress);
  return address.empty() ? name : name + " <" + address + ">";
}

}  // namespace

std::string ComposeUploadMail(const TUploadMail& mail) {
  const std::string sender = SenderOf(mail);
  const std::string recipient = HeaderSafe(mail.Recipient, "<>\"");
  const std::string fileName = HeaderSafe(FileNameOf(mail.AttachmentPath), "\"\\");
  const std::string delimiter = "--" + std::string(kBoundary);
  std::string text;
  const auto line = [&](std::string_view content) { text.append(content).append("\r\n"); };
  line("From: " + sender);
  line("To: <" + recipient + ">");
  line("Subject: Profile Upload " + sender);
  line("Date: ");
  line("MIME-Version: 1.0");
  line("Content-Type: multipart/mixed;");
  line("\tboundary=\"" + std::string(kBoundary) + "\"");
  line("X-Priority: 3");
  line("X-MSMail-Priority: Normal");
  line("X-Unsent: 1");
  line("X-MimeOLE: Produced By Microsoft MimeOLE V5.00.2615.200");
  line("");
  line("This is a multi-part message in MIME format.");
  line("");
  line(delimiter);
  line("Content-Type: text/plain;");
  line("\tcharset=\"iso-8859-1\"");
  line("Content-Transfer-Encoding: 7bit");
  line("");
  line(mail.Body);
  line("");
  line(delimiter);
  line("Content-Type: application/octet-stream;");
  line("\tname=\"" + fileName + "\"");
  line("Content-Transfer-Encoding: base64");
  line("Content-Disposition: attachment;");
  line("\tfilename=\"" + fileName + "\"");
  line("");

  const auto attachment = ReadFileStart(mail.AttachmentPath, size_t{256} << 20);
  if (!attachment) throw std::runtime_error("The file " + mail.AttachmentPath + " is missing.");
  for (size_t start = 0; start < attachment->size(); start += kBytesPerLine) {
    const std::string_view chunk = std::string_view(*attachment).substr(start, kBytesPerLine);
    line(QByteArray(chunk.data(), static_cast<qsizetype>(chunk.size())).toBase64().toStdString());
  }
  text.append("\r\n").append(delimiter).append("--");
  return text;
}

std::string WriteUploadMailFile(const std::string& tempDir, const TUploadMail& mail) {
  std::string path = WithTrailingSlash(tempDir) + "mimedata.eml";
  ReplaceFile(path, ComposeUploadMail(mail));
  return path;
}

}  // namespace pomvex
