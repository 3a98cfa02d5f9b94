#pragma once
// TDownload: downloads one address to a file, reporting the progress.
// HTTP and HTTPS only; HTTPS checks the server's certificate and host name.

#include "voza/base/Exception.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class TDownload : public QObject {
 public:
  // What the progress bar shows: the bytes received and the total (0 while unknown).
  using TProgressBar = std::function<void(qint64 posicao, qint64 maximo)>;

  explicit TDownload(QObject* AOwner = nullptr);

  QString URLDownload;
  QString FileName;
  TProgressBar ProgressBar;  // optional

  // Raises "Informe a URL" or "Informe o arquivo de destino" without them;
  // true when the whole answer (status 200) is in the file.  A failed
  // download leaves no file behind.
  bool Execute();
};
