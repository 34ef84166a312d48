// The mail that carries a profile information file to the profile service. The driver sends no
// mail: it writes an unsent message that the user's mail program opens, ready to send.
#pragma once

#include <string>

namespace pomvex {

struct TUploadMail {
  std::string Sender;     // who sends it, as text for people
  std::string Recipient;  // a mail address
  std::string Body;       // lines ended by CR LF
  std::string AttachmentPath;
};

// The whole message, MIME with the attachment in base64. Line breaks, quotes and angle brackets
// in the sender, the recipient and the file name are replaced, so that none of them can add or
// change a header. Throws std::system_error when the attachment cannot be read.
std::string ComposeUploadMail(const TUploadMail& mail);

// Writes the message as "mimedata.eml" in `tempDir`, in place of any earlier one, and answers its
// path. Throws std::system_error.
std::string WriteUploadMailFile(const std::string& tempDir, const TUploadMail& mail);

}  // namespace pomvex
