/*
 * Checks the mail that ComposeUploadMail builds and WriteUploadMailFile saves, from two sides. An
 * independent parser reads the saved file back and reports what it found as lines of text, while
 * string comparisons pin the exact line ends and delimiters that a lenient parser would forgive.
 * The fixture's sandbox holds the attachment, the mail, the reader script and the script's two
 * results. The hostile cases put line breaks, quotes and brackets into the fields and look for
 * headers or addresses that must not come of them.
 */
#include "driver/upload_mail.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "support/sandbox.h"

namespace pomvex {
namespace {

using testing::HasSubstr;

// Python's mail package reads the message back: it shares nothing with the driver.
constexpr std::string_view kReader = R"(import email, email.policy, email.utils, sys
message = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.compat32)
out = open(sys.argv[2], 'w')
for name in message.keys():
    out.write('header %s=%s\n' % (name, message[name]))
for sender in email.utils.getaddresses(message.get_all('From', [])):
    out.write('sender %s|%s\n' % sender)
parts = message.get_payload()
out.write('parts %d\n' % len(parts))
out.write('body %r\n' % parts[0].get_payload())
attachment = parts[1]
out.write('filename %s\n' % attachment.get_filename())
open(sys.argv[3], 'wb').write(attachment.get_payload(decode=True))
)";

class UploadMail : public testing::Test {
 protected:
  // What the reader found, and the attachment's bytes as it decoded them.
  std::pair<std::string, std::string> ReadBack(const std::string& mailPath) const {
    const std::string reader = Sandbox.Write("reader.py", kReader);
    // Single quotes keep a path with spaces whole in the shell. The order is that of the script's
    // argv: mail, report, attachment bytes.
    const std::string command = "python3 '" + reader + "' '" + mailPath + "' '" +
                                Sandbox.Path("found.txt") + "' '" + Sandbox.Path("bytes.bin") + "'";
    // An EXPECT, since an ASSERT cannot stand in a function that returns a value. After a failure
    // the results may be missing, which Read answers with empty strings.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return {Sandbox.Read("found.txt"), Sandbox.Read("bytes.bin")};
  }

  std::string Attachment(size_t size) const {
    std::string bytes;
    // 37 is odd, so the values run through all 256 bytes before they repeat: 11, 48, 85 and so on.
    // From a size of 256 on, zeros, line ends and bytes above 127 all meet the encoder.
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 37 + 11);
    return Sandbox.Write("ProfileInfo_POMVEX_INK0000ABCD.BIN", bytes);
  }

  test::TSandbox Sandbox;
};

TEST_F(UploadMail, TheReaderFindsTheVeryAttachment) {
  const std::string attachment = Attachment(3200);
  const std::string path = WriteUploadMailFile(
      Sandbox.Path(),
      {"Example Profile Service", "", "profiles@example.com", "line 1\r\nline 2\r\n", attachment});
  EXPECT_EQ(path, Sandbox.Path("mimedata.eml"));
  const auto [found, bytes] = ReadBack(path);
  EXPECT_EQ(bytes, Sandbox.Read("ProfileInfo_POMVEX_INK0000ABCD.BIN"));
  EXPECT_THAT(found, HasSubstr("header From=Example Profile Service\n"));
  EXPECT_THAT(found, HasSubstr("header To=<profiles@example.com>\n"));
  EXPECT_THAT(found, HasSubstr("header Subject=Profile Upload Example Profile Service\n"));
  EXPECT_THAT(found, HasSubstr("header X-Unsent=1\n"));
  EXPECT_THAT(found, HasSubstr("parts 2\n"));
  // Python's text reading turns CRLF into one line feed, which %r prints as a backslash and an n.
  // The last of them is a line end added after the body; the one right before the delimiter counts
  // as part of the delimiter.
  EXPECT_THAT(found, HasSubstr("body 'line 1\\nline 2\\n\\n'"));
  EXPECT_THAT(found, HasSubstr("filename ProfileInfo_POMVEX_INK0000ABCD.BIN\n"));
}

// Base64 in lines of 60 characters for 45 bytes; the closing delimiter has no line end.
TEST_F(UploadMail, AttachmentLinesFollowTheMimeRule) {
  // Two dashes more than the boundary named in the Content-Type header, as MIME asks.
  const std::string delimiter = "------=_NextPart_000_003F_01C0433F.CFDDE3C0";
  // Ends the attachment's headers, so that what the lambda answers begins at the first base64
  // character.
  const std::string head = "\tfilename=\"ProfileInfo_POMVEX_INK0000ABCD.BIN\"\r\n\r\n";
  const auto tail = [&](size_t size) {
    const std::string mail = ComposeUploadMail({"s", "", "r@example.com", "b", Attachment(size)});
    return mail.substr(mail.find(head) + head.size());
  };
  // Without bytes there is no base64 line, only the line end that belongs to the delimiter.
  EXPECT_EQ(tail(0), "\r\n" + delimiter + "--");
  // 45 bytes of i * 37 + 11 and the one after, coded by hand.
  const std::string first = "CzBVep/E6Q4zWH2ix+wRNluApcrvFDleg6jN8hc8YYar0PUaP2SJrtP4HUJn";
  // 45 bytes are 15 groups of three, so 60 characters: a line that is just full must not bring an
  // empty second one.
  EXPECT_EQ(tail(45), first + "\r\n\r\n" + delimiter + "--");
  // The 46th byte is 45 * 37 + 11 = 1676, or 0x8C in eight bits, which alone is coded as jA==.
  EXPECT_EQ(tail(46), first + "\r\njA==\r\n\r\n" + delimiter + "--");
  const std::string mail = ComposeUploadMail({"s", "", "r@example.com", "b", Attachment(1)});
  EXPECT_TRUE(
      mail.starts_with("From: s\r\nTo: <r@example.com>\r\nSubject: Profile Upload s\r\n"
                       "Date: \r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed;\r\n"
                       "\tboundary=\"----=_NextPart_000_003F_01C0433F.CFDDE3C0\"\r\n"
                       "X-Priority: 3\r\n"))
      << mail;
  EXPECT_THAT(mail, HasSubstr("\r\n\r\n" + delimiter +
                              "\r\nContent-Type: text/plain;\r\n"
                              "\tcharset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: 7bit\r\n"
                              "\r\nb\r\n\r\n" +
                              delimiter + "\r\nContent-Type: application/octet-stream;\r\n"));
}

TEST_F(UploadMail, LineBreaksAndQuotesAddOrChangeNoHeader) {
  const std::string bytes = "\x01\x02";
  // Linux allows quotes and line breaks in a file name, so the file really exists under this one.
  const std::string attachment = Sandbox.Write("a\"b\r\nX-Evil: 1.bin", bytes);
  const std::string path = WriteUploadMailFile(
      Sandbox.Path(), {"Eve\r\nBcc: all@example.com", "", "r@example.com>\r\nCc: <x@example.com",
                       "body", attachment});
  const auto [found, decoded] = ReadBack(path);
  EXPECT_EQ(decoded, bytes);
  // The word "header" is needed in the search: the injected text may live on inside another
  // header's value, as it does in To below.
  EXPECT_THAT(found, testing::Not(HasSubstr("header Bcc")));
  EXPECT_THAT(found, testing::Not(HasSubstr("header Cc")));
  EXPECT_THAT(found, testing::Not(HasSubstr("header X-Evil")));
  // The quote becomes an underscore, and CR and LF a space each, hence the two spaces.
  EXPECT_THAT(found, HasSubstr("filename a_b  X-Evil: 1.bin\n"));
  EXPECT_THAT(found, HasSubstr("header To=<r@example.com_  Cc: _x@example.com>\n"));

  // A second mail takes the place of the first.
  WriteUploadMailFile(Sandbox.Path(), {"second", "", "r@example.com", "body", attachment});
  EXPECT_THAT(Sandbox.Read("mimedata.eml"), testing::StartsWith("From: second\r\n"));
  // An attachment that cannot be read throws, rather than giving a mail without it.
  EXPECT_THROW(ComposeUploadMail({"s", "", "r", "b", Sandbox.Path("missing.bin")}), std::exception);
}

// The sender is written as "Name <Contact>": marks in either half must not end the name or the
// address early, nor start a second address or a header.
TEST_F(UploadMail, AHostileSenderGivesOneAddress) {
  const std::string path = WriteUploadMailFile(
      Sandbox.Path(), {"Shop \"X\" <a@b>, <evil@c>\\", "shop@example.com>, <evil@c\r\nBcc: d@e",
                       "r@example.com", "body", Attachment(1)});
  const auto [found, decoded] = ReadBack(path);
  EXPECT_EQ(decoded, "\x0b");
  // In the name each mark turns into an underscore, so "<a@b>," becomes "_a_b__". The contact is
  // instead cut before its first closing bracket, which drops the second address and the Bcc line.
  const std::string from = "Shop _X_ _a_b__ _evil_c__ <shop@example.com>";
  EXPECT_THAT(found, HasSubstr("header From=" + from + "\n"));
  EXPECT_THAT(found, HasSubstr("header Subject=Profile Upload " + from + "\n"));
  EXPECT_THAT(found, HasSubstr("\nsender Shop _X_ _a_b__ _evil_c__|shop@example.com\n"));
  // Equal positions mean a single sender line; the check above has ruled out that both are npos.
  EXPECT_EQ(found.find("sender "), found.rfind("sender "));
  // From, To, Subject, Date, MIME-Version, Content-Type, three X-... and X-MimeOLE: no more.
  size_t headers = 0;
  // The first header opens the report with no line break before it, so only the later searches ask
  // for one. That keeps the same word inside a value from being counted.
  for (size_t at = found.find("header "); at != std::string::npos;
       at = found.find("\nheader ", at + 1))
    ++headers;
  EXPECT_EQ(headers, 10u) << found;
}

}  // namespace
}  // namespace pomvex
