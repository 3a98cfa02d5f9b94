#include "shell/UEmail.h"

#include "core/UGetSerial.h"
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>

#include <curl/curl.h>

#include <memory>
#include <vector>

namespace {

// Latin-1 bytes of a text; what Latin-1 cannot hold becomes "?".
QByteArray ParaLatin1(const QString& texto) {
  QByteArray r;
  r.reserve(texto.size());
  for (const QChar c : texto) r.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
  return r;
}

// A header word: as it is when plain ASCII, else RFC 2047 in ISO-8859-1.
// A display name (nome) with specials goes quoted.
QByteArray PalavraCabecalho(const QString& texto, bool nome = false) {
  bool ascii = true;
  for (const QChar c : texto)
    if (c.unicode() >= 128 || c.unicode() < 32) ascii = false;
  if (ascii) {
    static const QString especiais = QStringLiteral("()<>[]:;@\\,.\"");
    bool comEspecial = false;
    for (const QChar c : texto)
      if (especiais.contains(c)) comEspecial = true;
    if (!nome || !comEspecial) return texto.toLatin1();
    QString q = texto;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return "\"" + q.toLatin1() + "\"";
  }
  return "=?iso-8859-1?B?" + ParaLatin1(texto).toBase64() + "?=";
}

// No line break ever reaches a header from a value.
QString UmaLinha(QString v) {
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v.trimmed();
}

QByteArray Endereco(const QString& linha) {
  const qsizetype a = linha.indexOf(QLatin1Char('<'));
  const qsizetype b = linha.lastIndexOf(QLatin1Char('>'));
  QString e = (a >= 0 && b > a) ? linha.mid(a + 1, b - a - 1) : linha;
  return UmaLinha(e).toUtf8();
}

QByteArray DataRFC2822() {
  static const char* dias[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDateTime agora = QDateTime::currentDateTime();
  const int off = agora.offsetFromUtc() / 60;
  const QDate d = agora.date();
  const QTime t = agora.time();
  return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", dias[d.dayOfWeek() - 1], d.day(),
                           meses[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(), off < 0 ? '-' : '+',
                           std::abs(off) / 60, std::abs(off) % 60)
      .toLatin1();
}

struct Curl {
  CURL* h = curl_easy_init();
  curl_slist* rcpt = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  ~Curl() {
    if (mime) curl_mime_free(mime);
    if (rcpt) curl_slist_free_all(rcpt);
    if (headers) curl_slist_free_all(headers);
    if (h) curl_easy_cleanup(h);
  }
};

// Watches the commands sent: once MAIL FROM went out, the session is past
// connection and login.
int Observar(CURL*, curl_infotype tipo, char* dados, size_t n, void* estado) {
  if (tipo == CURLINFO_HEADER_OUT) {
    const QByteArray cmd(dados, static_cast<qsizetype>(n));
    if (cmd.startsWith("MAIL FROM")) *static_cast<bool*>(estado) = true;
  }
  return 0;
}

}  // namespace

TEmail::TEmail() = default;

int TEmail::Provedor(const QString& hostName) {
  const QString h = hostName.toUpper();
  if (h.contains(QLatin1String("GMAIL.COM"))) return 2;
  if (h.contains(QLatin1String("YAHOO.COM"))) return 3;
  if (h.contains(QLatin1String("HOTMAIL.COM")) || h.contains(QLatin1String("LIVE.COM"))) return 1;
  return 0;
}

void TEmail::Enviar() {
  // The archive first: a file that cannot be read stops before any connection.
  QStringList arquivos;
  if (!Anexos.isEmpty()) {
    const QString arquivoZip = QFileInfo(Anexos.first()).absolutePath() + QStringLiteral("/Anexos.rar");
    bool compactado = false;
    if (Compactar) compactado = CompactarArquivos(Anexos, arquivoZip, 0);
    if (compactado)
      arquivos.append(arquivoZip);
    else
      arquivos = Anexos;
  }

  Curl c;
  if (!c.h) throw Exception(QStringLiteral("Erro na conexão ou autenticação.\nlibcurl não iniciou."));

  const int provedor = Provedor(HostName);
  const bool implicito = provedor == 1 || provedor == 2;
  const unsigned porta = static_cast<unsigned>(Porta) & 0xFFFFu;
  const QByteArray url = QStringLiteral("%1://%2:%3")
                             .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                  UmaLinha(HostName), QString::number(porta))
                             .toUtf8();
  curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
  curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
  if (!implicito) curl_easy_setopt(c.h, CURLOPT_USE_SSL, static_cast<long>(SMTPSemTLS ? CURLUSESSL_NONE : CURLUSESSL_ALL));
  curl_easy_setopt(c.h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray ca = ArquivoCA.toUtf8();
  if (!ca.isEmpty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c.h, CURLOPT_TIMEOUT, 300L);
  curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c.h, CURLOPT_LOW_SPEED_TIME, 60L);

  const QByteArray usuario = Usuario.toUtf8();
  const QByteArray senha = Senha.toUtf8();
  if (!usuario.isEmpty()) {
    curl_easy_setopt(c.h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c.h, CURLOPT_PASSWORD, senha.constData());
  }

  const QByteArray de = Endereco(EmailRemetente);
  const QByteArray mailFrom = "<" + de + ">";
  curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, mailFrom.constData());
  QList<QByteArray> para;
  for (const QString& linha : EmailDestinataio) {
    const QString d = linha.trimmed();
    if (d.isEmpty()) continue;
    para.append(UmaLinha(d).toUtf8());
    c.rcpt = curl_slist_append(c.rcpt, ("<" + Endereco(d) + ">").constData());
  }
  curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.rcpt);

  QList<QByteArray> cab;
  cab << "Date: " + DataRFC2822();
  cab << "From: " + (NomeRemetente.isEmpty() ? QByteArray() : PalavraCabecalho(UmaLinha(NomeRemetente), true) + " ") + "<" +
             de + ">";
  cab << "Reply-To: " + de;
  cab << "To: " + para.join(", ");
  cab << "Subject: " + PalavraCabecalho(UmaLinha(Titulo));
  for (const QByteArray& l : cab) c.headers = curl_slist_append(c.headers, l.constData());
  curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);

  c.mime = curl_mime_init(c.h);
  const QByteArray texto = ParaLatin1(Mensagem.join(QStringLiteral("\r\n")));
  curl_mimepart* parte = curl_mime_addpart(c.mime);
  curl_mime_data(parte, texto.constData(), static_cast<size_t>(texto.size()));
  curl_mime_type(parte, "text/plain; charset=iso-8859-1");
  curl_mime_encoder(parte, "quoted-printable");
  std::vector<QByteArray> caminhos;
  caminhos.reserve(static_cast<size_t>(arquivos.size()));
  for (const QString& a : arquivos) {
    caminhos.push_back(a.toUtf8());
    curl_mimepart* p = curl_mime_addpart(c.mime);
    if (curl_mime_filedata(p, caminhos.back().constData()) != CURLE_OK)
      throw Exception(QStringLiteral("O Email não pode ser enviado.\nAnexo não encontrado: ") + a);
    curl_mime_type(p, "application/octet-stream");
    curl_mime_encoder(p, "base64");
  }
  curl_easy_setopt(c.h, CURLOPT_MIMEPOST, c.mime);

  bool enviando = false;
  curl_easy_setopt(c.h, CURLOPT_DEBUGFUNCTION, Observar);
  curl_easy_setopt(c.h, CURLOPT_DEBUGDATA, &enviando);
  curl_easy_setopt(c.h, CURLOPT_VERBOSE, 1L);
  char erro[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, erro);

  const CURLcode r = curl_easy_perform(c.h);
  if (r != CURLE_OK) {
    QString detalhe = QString::fromUtf8(erro).trimmed();
    if (detalhe.isEmpty()) detalhe = QString::fromUtf8(curl_easy_strerror(r));
    // The password never appears in a message.
    if (!Senha.isEmpty()) detalhe.replace(Senha, QStringLiteral("****"));
    // The user reads what failed in Portuguese; the library's text goes to the error log.
    const QString causa = DescricaoErroCurl(r) + QLatin1Char('.');
    try {
      GravarLogErro(QStringLiteral("E-mail para %1:%2: %3").arg(HostName).arg(Porta).arg(detalhe));
    } catch (...) {
    }
    if (!enviando && r != CURLE_SEND_FAIL_REWIND)
      throw Exception(QStringLiteral("Erro na conexão ou autenticação.\n") + causa);
    throw Exception(QStringLiteral("O Email não pode ser enviado.\n") + causa);
  }
  EnvioConcluido = true;
}
