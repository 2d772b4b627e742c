// Why a DRC load failed: the message id and item of the record that Load reports.
#pragma once

#include <stdexcept>
#include <string>

class DRC_Failure : public std::runtime_error {
 public:
  DRC_Failure(int message, std::wstring item)
      : std::runtime_error("DRC load"), m_message(message), m_item(std::move(item)) {}
  int message() const noexcept { return m_message; }
  const std::wstring& item() const noexcept { return m_item; }

 private:
  int m_message;
  std::wstring m_item;
};
