// The error classes the program and the layer throw. Every error that reaches
// the user is an Exception carrying the text that the message box shows.
#pragma once

#include <stdexcept>
#include <string>

class Exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// Silent abort: the event loop drops it without a message.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

class EFOpenError : public Exception {  // a file could not be opened
 public:
  using Exception::Exception;
};

class EReadError : public Exception {  // a stream ended early
 public:
  using Exception::Exception;
};

class EInvalidGraphic : public Exception {  // picture data or extension not usable
 public:
  using Exception::Exception;
};

class EOutOfResources : public Exception {  // the system could not create an object
 public:
  using Exception::Exception;
};

class EJPEG : public Exception {  // the JPEG library reported an error
 public:
  EJPEG(std::string message, int code) : Exception(std::move(message)), code_(code) {}
  int ErrorCode() const { return code_; }

 private:
  int code_;
};
