// The mail that carries a profile information file to the profile service. The driver sends no
// mail: it writes an unsent message that the user's mail program opens, ready to send.
#pragma once

#include <string>

namespace pomvex {

struct TUploadMail {
  std::string SenderName;     // who sends it, as text for people
  std::string SenderAddress;  // the sender's mail address; may be empty
  std::string Recipient;      // a mail address
  std::string Body;           // lines ended by CR LF
  std::string AttachmentPath;
};

// The whole message, MIME with the attachment in base64, from "Name <address>". Line breaks become
// blanks; in the name the marks that end a name or start an address (quotes, backslash, angle
// and square brackets, parentheses, comma, colon, semicolon, "@") become `_`, and so do quotes and
// angle brackets in the recipient and the file name; the sender's address ends at its first blank,
// mark or second "@". So none of them can add a header or a second address.
// Throws std::system_error when the attachment cannot be read.
std::string ComposeUploadMail(const TUploadMail& mail);

// Writes the message as "mimedata.eml" in `tempDir`, in place of any earlier one, and answers its
// path. Throws std::system_error.
std::string WriteUploadMailFile(const std::string& tempDir, const TUploadMail& mail);

}  // namespace pomvex
