// The advert server's client, as the menus see it: the screen location adverts are asked for
// (3 the main menu, 5 pass and play) and whether one is due. Stand-in until the advert client
// exists: the location is recorded and no advert is ever due unless a test says so.
#pragma once
#include <cstdint>

class JovAdServerClient {
 public:
  static constexpr uint32_t kLocationMainMenu = 3;
  static constexpr uint32_t kLocationPassAndPlay = 5;

  static JovAdServerClient* GetInstance() {
    static JovAdServerClient client;
    return &client;
  }
  void SetRequestLocation(uint32_t location) { m_Location = location; }
  uint32_t GetRequestLocation() const { return m_Location; }
  bool IsAdvertDue() const { return m_Due; }

  // Tests only: an advert due or not, and the client back as the program starts it.
  void SetAdvertDueForTests(bool due) { m_Due = due; }
  void ResetForTests() {
    m_Location = 0;
    m_Due = false;
  }

 private:
  uint32_t m_Location = 0;
  bool m_Due = false;
};
