/*
 * Fetches a URL into a file through libcurl's blocking easy interface. Execute hands both
 * callbacks a pointer to its local Estado; while curl_easy_perform runs, Gravar stores each block
 * that arrives and Progresso reports the count. Execute then judges the transfer, the HTTP status
 * and the writes together, and removes the file if one of them failed.
 */
#include "shell/UDownload.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <curl/curl.h>

namespace {

struct Estado {
  QFile* arquivo = nullptr;
  TDownload::TProgressBar* barra = nullptr;
  bool falhaEscrita = false;
};

size_t Gravar(char* dados, size_t tamanho, size_t n, void* p) {
  auto* e = static_cast<Estado*>(p);
  const qint64 total = static_cast<qint64>(tamanho * n);
  // A return value other than the size received makes libcurl abort with a write error.
  if (e->arquivo->write(dados, total) != total) {
    e->falhaEscrita = true;
    return 0;
  }
  return tamanho * n;
}

int Progresso(void* p, curl_off_t total, curl_off_t recebido, curl_off_t, curl_off_t) {
  auto* e = static_cast<Estado*>(p);
  // ProgressBar may be an empty std::function, and calling one would throw.
  if (e->barra && *e->barra) (*e->barra)(static_cast<qint64>(recebido), static_cast<qint64>(total));
  // The window stays alive during the download.
  QCoreApplication::processEvents();
  return 0;
}

}  // namespace

TDownload::TDownload(QObject* AOwner) : QObject(AOwner) {}

bool TDownload::Execute() {
  if (URLDownload.isEmpty()) throw Exception(QStringLiteral("Informe a URL"));
  if (FileName.isEmpty()) throw Exception(QStringLiteral("Informe o arquivo de destino"));

  QFile arquivo(FileName);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  CURL* h = curl_easy_init();
  if (!h) {
    arquivo.close();
    arquivo.remove();
    return false;
  }
  Estado estado{&arquivo, &ProgressBar, false};
  const QByteArray url = URLDownload.toUtf8();
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
  // Gives up after 60 seconds below 1 byte per second; a slow but moving download has no total
  // limit.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Gravar);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &estado);
  // Without this libcurl never calls Progresso.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progresso);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &estado);
  const CURLcode r = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(h);
  // A 404 page still gives CURLE_OK, so the status is tested too; flush catches errors in data
  // QFile had only buffered.
  const bool ok = r == CURLE_OK && status == 200 && !estado.falhaEscrita && arquivo.flush();
  arquivo.close();
  if (!ok) arquivo.remove();
  return ok;
}
