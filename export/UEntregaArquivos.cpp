#include "export/UEntregaArquivos.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "shell/UEmail.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaHTTP.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtSql/QSqlQuery>

namespace {

const QString kGrupoAviso = QStringLiteral("AvisoSPED");
// The cipher of "p1" and "p2", shared with the file service.
constexpr int kAlfabetoEnvioPadrao = 4;
constexpr int kChaveEnvioPadrao = 7;
// The largest answer the file service may give.
constexpr qint64 kRespostaEnvioMaxima = 64 * 1024;

struct TParteEnvio {
  QString nome;
  QByteArray valor;
  QString arquivo;  // a file part when not empty
};

// A multipart/form-data body.
QByteArray CorpoMultipart(const QList<TParteEnvio>& partes, const QByteArray& fronteira) {
  QByteArray b;
  for (const TParteEnvio& p : partes) {
    b += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"" + p.nome.toUtf8() + '"';
    if (!p.arquivo.isEmpty())
      b += "; filename=\"" + QFileInfo(p.arquivo).fileName().toUtf8().replace('"', '_') +
           "\"\r\nContent-Type: text/plain";
    b += "\r\n\r\n" + p.valor + "\r\n";
  }
  b += "--" + fronteira + "--\r\n";
  return b;
}

// Posts the form up to three times; the first non-empty answer (empty when none).
QString PostarComTentativas(TVOZaHTTP& http, const QString& url, const QList<TParteEnvio>& partes) {
  const QByteArray fronteira = "----TarvEnvio" + QUuid::createUuid().toByteArray(QUuid::Id128);
  const QByteArray corpo = CorpoMultipart(partes, fronteira);
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    try {
      http.Clear();
      http.Headers() << QStringLiteral("Accept: text/html, */*")
                     << QStringLiteral("User-Agent: Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) "
                                       "Gecko/20100101 Firefox/25.0");
      http.SetMimeType(QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(fronteira));
      http.Document() = corpo;
      http.HTTPMethod(QStringLiteral("POST"), url);
      // Only a 2xx answer reaches here (any other raises).
      const QString r = QString::fromUtf8(http.RespBytes());
      if (!r.trimmed().isEmpty()) return r;
    } catch (const std::exception& e) {
      Mensagem(MensagemDe(e), QString(), MB::OK | MB::ICONINFORMATION);
    }
  }
  return {};
}

QString TextoAviso(const char* chave, QSqlDatabase conexao) {
  return GetConfig(kGrupoAviso, QLatin1String(chave), QString(), conexao).toString().trimmed();
}

}  // namespace

void SendSpedFile(const QString& Arquivo, const QString& Competencia, QSqlDatabase Conexao, TReturnBoolean& Retorno) {
  Retorno.Clear();
  try {
    // No address is built in: the shop sets its service on the settings screen.
    const QString endpoint =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString(), Conexao).toString().trimmed();
    if (endpoint.isEmpty())
      throw Exception(QStringLiteral("O endereço do serviço de envio de arquivos não está configurado: informe o "
                                     "\"Endereço do serviço de atualizações e envio de arquivos\" em Configurações, "
                                     "aba Geral."));
    const int alfabeto = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("EnvioSpedAlfabeto"),
                                   kAlfabetoEnvioPadrao, Conexao)
                             .toInt();
    const qint64 chave =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("EnvioSpedChave"), kChaveEnvioPadrao, Conexao)
            .toLongLong();
    const QUrl origem(endpoint);
    if (origem.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || origem.host().isEmpty())
      throw Exception(QStringLiteral("O endereço do serviço de envio deve ser HTTPS: ") + endpoint);
    const QByteArray arquivo = LerArquivoExterno(Arquivo);
    const QString p1 = UValidadores::Criptografar(ApenasNumeros(Empresa.CNPJ), chave, alfabeto);
    const QString p2 = UValidadores::Criptografar(Competencia, chave, alfabeto);

    TVOZaHTTP http;
    http.SetTamanhoMaximoResposta(kRespostaEnvioMaxima);
    http.SetArquivoCA(TextoAviso("ArquivoCA", Conexao));
    const QString destino = PostarComTentativas(http, endpoint, {{QStringLiteral("serv"), "enviosped", {}}}).trimmed();
    if (destino.isEmpty()) {
      Retorno.Mensage = QStringLiteral("Não foi possível obter a URL para envio do arquivo.");
      return;
    }
    const QUrl url(destino);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().compare(origem.host(), Qt::CaseInsensitive) != 0) {
      Retorno.Mensage = QStringLiteral("O serviço de envio respondeu um endereço de envio inválido.");
      return;
    }
    const QString resposta =
        PostarComTentativas(http, destino,
                            {{QStringLiteral("p1"), p1.toUtf8(), {}},
                             {QStringLiteral("p2"), p2.toUtf8(), {}},
                             {QStringLiteral("p3"), arquivo, Arquivo}});
    if (resposta.isEmpty()) {
      Retorno.Mensage = QStringLiteral("Não foi possível enviar o arquivo, servidor não responde.");
      return;
    }
    if (resposta.contains(QLatin1String("ERRO"))) {
      Retorno.Mensage = resposta;
      return;
    }
    Retorno.HasError = false;
    Retorno.Value = true;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Error SendSpedFile: ") + MensagemDe(e));
  }
}

bool EmailContadorValido(const QString& email) {
  if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1String(".com"))) return false;
  for (QChar c : email)
    if (c.isSpace() || c.category() == QChar::Other_Control) return false;
  return true;
}

bool ConferirEmailContador(const QString& titulo, const TPedirTextoEntrega& pedirTexto, QSqlDatabase conexao) {
  if (!Empresa.Contador.EMail.trimmed().isEmpty()) return true;
  Mensagem(QStringLiteral("O email do contador está em branco.\rPor favor informe o email do contador para gerar o "
                          "arquivo"),
           titulo, MB::OK | MB::ICONINFORMATION);
  QString email;
  if (!pedirTexto || !pedirTexto(QStringLiteral("E-mail"), QStringLiteral("Informe o email do contador."), email) ||
      !EmailContadorValido(email.trimmed())) {
    Mensagem(QStringLiteral("E-mail inválido"), titulo, MB::OK | MB::ICONERROR);
    return false;
  }
  email = email.trimmed();
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE empresa SET contadorEMail = ?"), {email});
  Empresa.Contador.EMail = email;
  return true;
}

// The notice over the account of the settings; none is built in.
void EnviarAvisoContador(QSqlDatabase conexao, const QString& razaoSocial, const QString& competenciaAviso) {
  const QSqlDatabase c = conexao;
  const QString host = TextoAviso("ServidorSMTP", c);
  const QString controle = TextoAviso("EmailControle", c);
  if (host.isEmpty() || TextoAviso("EmailRemetente", c).isEmpty()) {
    Mensagem(QStringLiteral("O arquivo foi enviado, mas a conta de e-mail do aviso ao contador não está "
                            "configurada."),
             QStringLiteral("Email"), MB::OK | MB::ICONWARNING);
    return;
  }
  TEmail email;
  email.NomeRemetente = TextoAviso("NomeRemetente", c);
  email.EmailRemetente = TextoAviso("EmailRemetente", c);
  email.HostName = host;
  email.Porta = GetConfig(kGrupoAviso, QStringLiteral("Porta"), 587, c).toInt();
  email.Usuario = TextoAviso("Usuario", c);
  email.Senha = GetConfig(kGrupoAviso, QStringLiteral("Senha"), QString(), c).toString();
  email.ArquivoCA = TextoAviso("ArquivoCA", c);
  if (!controle.isEmpty()) email.EmailDestinataio << controle;
  if (!Empresa.Contador.EMail.trimmed().isEmpty()) email.EmailDestinataio << Empresa.Contador.EMail.trimmed();
  email.Titulo = QStringLiteral("Arquivo de Movimentação SPED/Fortes: ") + razaoSocial +
                 QStringLiteral(" Competência: ") + competenciaAviso;
  email.Mensagem << QStringLiteral("O Arquivo de Movimentação SPED/Fortes da Empresa ") + razaoSocial +
                        QStringLiteral(" da Competência ") + competenciaAviso +
                        QStringLiteral(" se encontra no site ") + TextoAviso("Site", c) +
                        QStringLiteral(", Menu Área Restrita -> SPED.");
  email.Compactar = false;
  try {
    email.Enviar();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), QStringLiteral("Email"), MB::OK | MB::ICONERROR);
  }
  if (email.EnvioConcluido) Mensagem(QStringLiteral("Email enviado com sucesso."), QStringLiteral("Email"));
}

namespace {
TPastasXMLEntrega& PastasXMLGuardadas() {
  static TPastasXMLEntrega f;
  return f;
}
}  // namespace

TPastasXMLEntrega DefinirPastasXMLEntrega(TPastasXMLEntrega pastas) {
  TPastasXMLEntrega anterior = std::move(PastasXMLGuardadas());
  PastasXMLGuardadas() = std::move(pastas);
  return anterior;
}

const TPastasXMLEntrega& PastasXMLEntrega() { return PastasXMLGuardadas(); }

QString NomeArquivoEntrega(const QString& primeiroArquivo) {
  const QFileInfo f(primeiroArquivo);
  if (f.suffix().isEmpty()) return primeiroArquivo + QStringLiteral(".rar");
  return primeiroArquivo.left(primeiroArquivo.size() - f.suffix().size()) + QStringLiteral("rar");
}

bool EntregarArquivos(const TEntregaArquivos& entrega) {
  if (entrega.Arquivos.isEmpty()) return false;
  // Sending is optional: without the service's address the files stay where
  // they were written, and the user is told so (not as a failure).
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString(), entrega.Conexao).toString().trimmed().isEmpty()) {
    const QString pasta = QDir::toNativeSeparators(QFileInfo(entrega.Arquivos.first()).absolutePath());
    Mensagem(QStringLiteral("Os arquivos foram gravados em \"%1\".\rNenhum arquivo foi enviado ao contador: o endereço "
                            "do serviço de envio de arquivos não está configurado (Configurações, aba Geral, "
                            "\"Endereço do serviço de atualizações e envio de arquivos\").")
                 .arg(pasta),
             QStringLiteral("Envio de arquivos"), MB::OK | MB::ICONINFORMATION);
    return false;
  }
  QStringList lista = entrega.Arquivos;
  const QString arquivo = entrega.NomeArquivo.isEmpty() ? NomeArquivoEntrega(lista.first()) : entrega.NomeArquivo;
  if (entrega.IncluirXML && entrega.PastasXML) {
    try {
      lista += entrega.PastasXML(entrega.Inicio, entrega.Fim);
    } catch (const std::exception& e) {
      Mensagem(MensagemDe(e), QString(), MB::OK | MB::ICONERROR);
    }
  }
  bool compactado = false;
  try {
    compactado = CompactarArquivos(lista, arquivo, 2);
  } catch (const std::exception&) {
    compactado = false;
  }
  if (!compactado) {
    MensagemTempo(QStringLiteral("Falha ao enviar o arquivo.\rOuve um erro ao tentar compactar o(s) arquivo(s).\r"
                                 "Por favor entre em contato com o suporte técnico"),
                  QString(), entrega.Intervalo);
    return false;
  }
  TReturnBoolean r;
  SendSpedFile(arquivo, entrega.Competencia, entrega.Conexao, r);
  if (r.HasError) {
    MensagemTempo(r.Mensage, QString(), entrega.Intervalo);
    return false;
  }
  if (!r.Value) return false;

  if (entrega.Aviso)
    entrega.Aviso();
  else
    EnviarAvisoContador(entrega.Conexao, Empresa.RazaoSocial, entrega.CompetenciaAviso);
  return true;
}
