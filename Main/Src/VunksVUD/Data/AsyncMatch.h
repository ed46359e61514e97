// The asynchronous match as the data and online libraries see it. Its class stands above them;
// the application installs a factory at start-up, and the online service manager makes one
// instance from it and owns it (made with the manager, initialised, cleaned up and destroyed
// with it). Without a factory there is no asynchronous match and the manager runs without one.
#pragma once
#include <cstdint>
#include <memory>

class IAsyncMatch {
 public:
  using Factory = std::unique_ptr<IAsyncMatch> (*)();

  virtual ~IAsyncMatch() = default;
  virtual void Initialise() = 0;
  virtual void CleanUp() = 0;
  // Asks for the lists of games again.
  virtual void RefreshGames() = 0;
  // The total size of the turn being sent.
  virtual void SetSentBlobSize(uint32_t size) = 0;

  static void SetFactory(Factory factory);
  static Factory GetFactory();
};
