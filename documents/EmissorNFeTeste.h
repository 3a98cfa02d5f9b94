#pragma once
// What the tests of the NF-e emitter share: the tax authority played by a
// loopback TLS server (the test PKI's server certificate, the company
// certificate demanded) and named in the program's endpoints file
// (IniServicos), the company record and the settings an emitter of the web
// services needs (folders in a private folder, the certificate file), and
// the authority's answers made from the request (the key and digest the
// emitter sent).  Used by *_test.cpp only.
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "documents/EmissorPastasTeste.h"
#include "documents/uEmissorNFe.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "testsupport/XmlSec.h"
#include "testsupport/Xmllint.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace emissornfeteste {

using testsupport::TlsAnswer;
using testsupport::TlsRequest;

// The first capture of the pattern in the request's body.
inline QString DoPedido(const TlsRequest& r, const char* padrao) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(padrao)).match(QString::fromUtf8(r.body));
  return m.hasMatch() ? m.captured(1) : QString();
}

inline QString Cabecalho() { return QStringLiteral("<tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic>"); }

inline QString ProtocoloNFe(const QString& chave, int cStat, const QString& xMotivo, const QString& digVal) {
  const bool autorizada = TVOZaNFe::CstatProcessado(cStat);
  const QString nProt = QStringLiteral("141260000000001");
  return QStringLiteral("<protNFe versao=\"4.00\"><infProt") +
         (autorizada ? QStringLiteral(" Id=\"ID") + nProt + QLatin1Char('"') : QString()) + QStringLiteral(">") +
         Cabecalho() + QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe><dhRecbto>") +
         QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate) +
         QStringLiteral("</dhRecbto>") +
         (autorizada ? QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt>") +
                           (digVal.isEmpty() ? QString() : QStringLiteral("<digVal>") + digVal + QStringLiteral("</digVal>"))
                     : QString()) +
         QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo + QStringLiteral("</xMotivo></infProt></protNFe>");
}

// What the public schema of the processed note and xmlsec1 say of a stored
// nfeProc: empty when it validates and its signature verifies.
inline QString FalhasDoProcessado(const QString& xml, const testsupport::TestPkiCertificado* assinante = nullptr) {
  QString falhas =
      testsupport::ErrosXmllint(xml, QStringLiteral("procNFe_v4.00.xsd"), QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/"));
  QString saida;
  if (!xml.contains(QStringLiteral("<Signature")) ||
      !testsupport::XmlSecVerifica(xml, QStringLiteral("infNFe"), &saida, assinante))
    falhas += QStringLiteral("xmlsec1: não assinado ou assinatura não confere ") + saida;
  return falhas;
}

// An NFC-e of the test company with that many simple items, added to the
// component's notes and signed (its QR code made by the signing).
inline NotaFiscal& NFCeAssinada(TVOZaNFe& nfe, int itens, int nNF = 1) {
  NotaFiscal& n = nfe.NotasFiscais().Add();
  PreencherNFeCompleta(n.NFe());
  TNFe& d = n.NFe();
  d.Ide.indPag = ipNenhum;
  d.Ide.nNF = nNF;
  d.Ide.modelo = 65;
  d.Ide.tpImp = tiNFCe;
  d.Ide.idDest = doInterna;
  d.Dest = pcnNFe::TDest();
  d.Transp = pcnNFe::TTransp();
  d.Transp.modFrete = mfSemFrete;
  d.Cobr = pcnNFe::TCobr();
  while (d.Det.Count() > 0) d.Det.Delete(0);
  for (int i = 1; i <= itens; ++i) PreencherItemSimples(d.Det.New(), i);
  n.Assinar();
  return n;
}

// The authority of the tests, with what it saw of the documents sent.
class Autoridade {
 public:
  testsupport::TlsServer Servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};
  QTemporaryDir pasta;

  Autoridade() { antes_ = Empresa; }
  ~Autoridade() {
    TEmissorNFe::DeleteInstance();
    Empresa = antes_;
  }
  Autoridade(const Autoridade&) = delete;
  Autoridade& operator=(const Autoridade&) = delete;

  QString Enviadas() const { return pasta.filePath(QStringLiteral("Enviadas")) + QLatin1Char('/'); }
  QString IniServicos() const { return pasta.filePath(QStringLiteral("VOZaNFeServicos.ini")); }

  // The company (Curitiba, homologation, the test PKI's CNPJ), its folders,
  // the endpoints file and the settings of an emitter of the web services.
  void Preparar(QSqlDatabase c) {
    const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
    Empresa.CNPJ = pki.CNPJ;
    Empresa.RazaoSocial = QStringLiteral("EMPRESA DE TESTE LTDA");
    Empresa.IE = QStringLiteral("1234567850");
    Empresa.UF = QStringLiteral("PR");
    Empresa.CodCidade = QStringLiteral("4106902");
    Empresa.Cidade = QStringLiteral("CURITIBA");
    Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO");
    Empresa.Numero = QStringLiteral("100");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.CEP = QStringLiteral("80020310");
    Empresa.Ambiente = 2;
    Empresa.CRT = 1;
    Empresa.IdToken = QStringLiteral("000001");
    Empresa.CSC = QStringLiteral("CSC-DE-TESTE-0001");
    Empresa.Enviadas = Enviadas();
    Empresa.Retorno = pasta.filePath(QStringLiteral("Retorno")) + QLatin1Char('/');
    QDir().mkpath(Empresa.Enviadas);
    QDir().mkpath(Empresa.Retorno);
    QFile ini(IniServicos());
    if (ini.open(QIODevice::WriteOnly)) ini.write(EnderecosNFeTeste(Servidor).join(QLatin1Char('\n')).toUtf8());
    ini.close();
    ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    emissorpastasteste::RegistroDeEnvios(c);
    Config(c, "NFe", "EmissorNFe", QStringLiteral("0"));
    Config(c, "NFe", "pastaSchemas", QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/"));
    Config(c, "NFe", "TipoCertificado", QStringLiteral("0"));
    Config(c, "NFe", "CaminhoCertificado", pki.Empresa.ArquivoPFX);
    Config(c, "NFe", "SenhaCertificado", QString::fromUtf8(pki.Senha));
    Config(c, "NFe", "TimeOut", QStringLiteral("3000"));
    // Whom to trust for the authority's servers, as the shop names it.
    Config(c, "NFe", "ArquivoCA", pki.ArquivoCA);
  }

  // The emitter the factory makes, its component told the endpoints file
  // (the outside edge: where the authority is).
  TEmissorNFe& Emissor(QSqlDatabase c, uEmissorNFe::TTipoVendaXML tipo = uEmissorNFe::toNFCe) {
    TEmissorNFe& e = TEmissorNFeFactory::GetEmissorNFe(tipo, c, uEmissorNFe::toEmissao);
    Ligar(e);
    return e;
  }
  void Ligar(TEmissorNFe& e) {
    TVOZaNFe& nfe = e.GetVOZaNFe();
    nfe.Configuracoes().Arquivos().SetIniServicos(IniServicos());
    nfe.Configuracoes().WebServices().Params.clear();
    nfe.LerParamsIni();
  }

  static void Config(QSqlDatabase c, const char* grupo, const char* chave, const QString& valor) {
    QSqlQuery q(c);
    q.prepare(QStringLiteral("DELETE FROM configuracoes WHERE grupo = ? AND chave = ?"));
    q.addBindValue(QString::fromLatin1(grupo));
    q.addBindValue(QString::fromLatin1(chave));
    q.exec();
    q.prepare(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"));
    q.addBindValue(QString::fromLatin1(grupo));
    q.addBindValue(QString::fromLatin1(chave));
    q.addBindValue(valor);
    q.exec();
  }

  // ---- answers made from the request ----
  // The synchronous authorisation: batch 104 with the protocol cStat of the
  // key sent (its digest in digVal).
  TlsAnswer Autorizacao(int cStat = 100, const QString& xMotivo = QStringLiteral("Autorizado o uso da NF-e")) {
    return TlsAnswer::From([this, cStat, xMotivo](const TlsRequest& r) {
      const QString chave = DoPedido(r, "Id=\"NFe(\\d{44})\"");
      const QString digest = DoPedido(r, "<DigestValue>([^<]+)</DigestValue>");
      {
        std::lock_guard<std::mutex> l(mutex_);
        chaves_ << chave;
        digests_ << digest;
      }
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
          QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>") +
          QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate) + QStringLiteral("</dhRecbto>") +
          ProtocoloNFe(chave, cStat, xMotivo, TVOZaNFe::CstatProcessado(cStat) ? digest : QString()) +
          QStringLiteral("</retEnviNFe>")));
    });
  }
  // The post received and kept, its answer lost (the line closed): the key
  // and digest are those of the document the authority now holds.
  TlsAnswer Perdida() {
    return TlsAnswer::From([this](const TlsRequest& r) {
      std::lock_guard<std::mutex> l(mutex_);
      chaves_ << DoPedido(r, "Id=\"NFe(\\d{44})\"");
      digests_ << DoPedido(r, "<DigestValue>([^<]+)</DigestValue>");
      return TlsAnswer::Closed();
    });
  }
  // The situation query of the key asked: cStat and, when authorised, the
  // protocol with the digest last sent.
  TlsAnswer Situacao(int cStat, const QString& xMotivo) {
    return TlsAnswer::From([this, cStat, xMotivo](const TlsRequest& r) {
      const QString chave = DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
      QString digest;
      {
        std::lock_guard<std::mutex> l(mutex_);
        if (!digests_.isEmpty()) digest = digests_.last();
      }
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
          QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
          QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") + chave +
          QStringLiteral("</chNFe>") + (cStat == 100 ? ProtocoloNFe(chave, 100, xMotivo, digest) : QString()) +
          QStringLiteral("</retConsSitNFe>")));
    });
  }
  // The event answer: batch 128 with one registration of the event sent.
  TlsAnswer Evento(int cStat, const QString& xMotivo) {
    return TlsAnswer::From([cStat, xMotivo](const TlsRequest& r) {
      const QString chave = DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
      const QString tipo = DoPedido(r, "<tpEvento>(\\d+)</tpEvento>");
      const QString seq = DoPedido(r, "<nSeqEvento>(\\d+)</nSeqEvento>");
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>") +
          Cabecalho() + QStringLiteral("<cOrgao>41</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
                                       "<retEvento versao=\"1.00\"><infEvento>") +
          Cabecalho() + QStringLiteral("<cOrgao>41</cOrgao><cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
          QStringLiteral("</xMotivo><chNFe>") + chave + QStringLiteral("</chNFe><tpEvento>") + tipo +
          QStringLiteral("</tpEvento><xEvento>Evento</xEvento><nSeqEvento>") + seq +
          QStringLiteral("</nSeqEvento><dhRegEvento>2026-12-17T11:00:00-03:00</dhRegEvento><nProt>141260000000002</nProt>"
                         "</infEvento></retEvento></retEnvEvento>"),
          QStringLiteral("nfeResultMsg")));
    });
  }

  QStringList Chaves() const {
    std::lock_guard<std::mutex> l(mutex_);
    return chaves_;
  }
  QStringList Digests() const {
    std::lock_guard<std::mutex> l(mutex_);
    return digests_;
  }

 private:
  TEmpresa antes_;
  mutable std::mutex mutex_;
  QStringList chaves_, digests_;
};

// The authority as it keeps its books: one key per number (the number's
// CNPJ, model, series and number), the first text it authorised kept by its
// digest.  A post of a number it does not hold is authorised (100); of the
// key it holds, a duplicate (204); of another key of a number it holds,
// 539 naming the key it holds.  A situation query answers 100 with the
// digest it holds, or 217.  Perder(n): the next n posts are carried out and
// their answers lost.  Atrasar(n): the next n situation queries answer 217
// even for a key it holds (it has not caught up yet).  Atender serves the
// web services (TlsServer::SetHandler); Postar and Situacao serve a player
// of an outside emitter program.
class LivroSefaz {
 public:
  struct TPostagem {
    QString chave, digest;
    int cStat = 0;
    bool perdida = false;
  };

  void Perder(int n = 1) {
    std::lock_guard<std::mutex> l(mutex_);
    perder_ = n;
  }
  // One event it registered: the key, kind, number, text and the processed
  // event it keeps.
  struct TEventoLivro {
    QString chave;
    int tipo = 0, seq = 0;
    QString texto, nProt, proc;
  };
  // The next n events are registered and their answers lost (the line cut).
  void PerderEventos(int n = 1) {
    std::lock_guard<std::mutex> l(mutex_);
    perderEventos_ = n;
  }
  // A cancel of a key it holds cancelled is answered so (573 duplicate, 218
  // already cancelled).
  void CancelamentoRepetido(int cStat) {
    std::lock_guard<std::mutex> l(mutex_);
    cancelamentoRepetido_ = cStat;
  }
  std::vector<TEventoLivro> Eventos() const {
    std::lock_guard<std::mutex> l(mutex_);
    return eventos_;
  }
  // How many event requests reached it.
  int PedidosDeEvento() const {
    std::lock_guard<std::mutex> l(mutex_);
    return pedidosEvento_;
  }
  // Books closed: nothing held, nothing seen.
  void Limpar() {
    std::lock_guard<std::mutex> l(mutex_);
    livro_.clear();
    postagens_.clear();
    historico_.clear();
    perder_ = atrasar_ = semSituacao_ = perderEventos_ = pedidosEvento_ = 0;
    eventos_.clear();
  }
  void Atrasar(int n = 1) {
    std::lock_guard<std::mutex> l(mutex_);
    atrasar_ = n;
  }
  // The next n situation queries are answered with that code and no
  // situation (656 "consumo indevido", 613), whatever it holds.
  void SemSituacao(int n = 1, int cStat = 656) {
    std::lock_guard<std::mutex> l(mutex_);
    semSituacao_ = n;
    cStatSemSituacao_ = cStat;
  }
  // The key and digest it holds for the number of that key (empty: none).
  std::pair<QString, QString> DoNumero(const QString& chave) const {
    std::lock_guard<std::mutex> l(mutex_);
    const auto it = livro_.find(chave.mid(6, 28));
    return it == livro_.end() ? std::pair<QString, QString>() : it->second;
  }
  std::vector<TPostagem> Postagens() const {
    std::lock_guard<std::mutex> l(mutex_);
    return postagens_;
  }
  // "P <key>" for a post, "Q <key>" for a situation query, in order.
  QStringList Historico() const {
    std::lock_guard<std::mutex> l(mutex_);
    return historico_;
  }
  // A key posted twice with no query of it between the posts (empty: none).
  QString SegundoPostSemConsulta() const {
    std::lock_guard<std::mutex> l(mutex_);
    std::map<QString, bool> consultadaDesde;
    for (const QString& h : historico_) {
      const QString chave = h.mid(2);
      if (h.startsWith(u'Q')) {
        consultadaDesde[chave] = true;
      } else {
        const auto it = consultadaDesde.find(chave);
        if (it != consultadaDesde.end() && !it->second) return chave;
        consultadaDesde[chave] = false;
      }
    }
    return QString();
  }

  // A post: its cStat and reason; perdida when its answer is to be lost.
  int Postar(const QString& chave, const QString& digest, QString& xMotivo, bool& perdida) {
    std::lock_guard<std::mutex> l(mutex_);
    historico_ << QStringLiteral("P ") + chave;
    TPostagem p{chave, digest};
    auto it = livro_.find(chave.mid(6, 28));
    if (it == livro_.end()) {
      livro_[chave.mid(6, 28)] = {chave, digest};
      p.cStat = 100;
      xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    } else if (it->second.first == chave) {
      p.cStat = 204;
      xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e");
    } else {
      p.cStat = 539;
      xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe: ") +
                it->second.first + QLatin1Char(']');
    }
    p.perdida = perdida = perder_ > 0;
    if (perder_ > 0) --perder_;
    postagens_.push_back(p);
    return p.cStat;
  }
  // A situation query: 100 with the digest held, or 217.
  int Situacao(const QString& chave, QString& digest) {
    std::lock_guard<std::mutex> l(mutex_);
    historico_ << QStringLiteral("Q ") + chave;
    if (semSituacao_ > 0) {
      --semSituacao_;
      digest.clear();
      return cStatSemSituacao_;
    }
    const auto it = livro_.find(chave.mid(6, 28));
    const bool tem = it != livro_.end() && it->second.first == chave && atrasar_ <= 0;
    if (atrasar_ > 0) --atrasar_;
    digest = tem ? it->second.second : QString();
    return tem ? 100 : 217;
  }

  // An event: registered (135) unless it holds that kind and number of the
  // key (573, or the code set for a repeated cancel); its answer cut when
  // so asked.
  TlsAnswer Evento(const TlsRequest& r) {
    const QString chave = DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
    const int tipo = DoPedido(r, "<tpEvento>(\\d+)</tpEvento>").toInt();
    const int seq = DoPedido(r, "<nSeqEvento>(\\d+)</nSeqEvento>").toInt();
    const QString texto = tipo == 110111 ? DoPedido(r, "<xJust>([^<]*)</xJust>") : DoPedido(r, "<xCorrecao>([^<]*)</xCorrecao>");
    const QString evento = DoPedido(r, "(<evento\\b[\\s\\S]*</evento>)");
    std::lock_guard<std::mutex> l(mutex_);
    ++pedidosEvento_;
    historico_ << QStringLiteral("E ") + chave;
    int cStat = 135;
    QString xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    QString nProt;
    for (const TEventoLivro& e : eventos_)
      if (e.chave == chave && e.tipo == tipo && e.seq == seq) {
        cStat = tipo == 110111 ? cancelamentoRepetido_ : 573;
        xMotivo = cStat == 218 ? QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ")
                               : QStringLiteral("Rejeição: Duplicidade de evento");
      }
    if (cStat == 135) {
      nProt = QStringLiteral("1412600001%1").arg(eventos_.size() + 1, 5, 10, QLatin1Char('0'));
      const QString ret = InfEventoRetorno(chave, tipo, seq, cStat, xMotivo, nProt);
      eventos_.push_back({chave, tipo, seq, texto, nProt,
                          QStringLiteral("<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                              evento + QStringLiteral("<retEvento versao=\"1.00\">") + ret +
                              QStringLiteral("</retEvento></procEventoNFe>")});
    }
    if (cStat == 135 && perderEventos_ > 0) {
      --perderEventos_;
      return TlsAnswer::Closed();
    }
    return TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>") +
            Cabecalho() +
            QStringLiteral("<cOrgao>41</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
                           "<retEvento versao=\"1.00\">") +
            InfEventoRetorno(chave, tipo, seq, cStat, xMotivo, nProt) + QStringLiteral("</retEvento></retEnvEvento>"),
        QStringLiteral("nfeResultMsg")));
  }

  TlsAnswer Atender(const TlsRequest& r) {
    if (r.target.contains("RecepcaoEvento")) return Evento(r);
    if (r.target.contains("NfeAutorizacao")) {
      const QString chave = DoPedido(r, "Id=\"NFe(\\d{44})\"");
      const QString digest = DoPedido(r, "<DigestValue>([^<]+)</DigestValue>");
      QString xMotivo;
      bool perdida = false;
      const int cStat = Postar(chave, digest, xMotivo, perdida);
      if (perdida) return TlsAnswer::Closed();
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
          QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>") +
          QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate) + QStringLiteral("</dhRecbto>") +
          ProtocoloNFe(chave, cStat, xMotivo, cStat == 100 ? digest : QString()) + QStringLiteral("</retEnviNFe>")));
    }
    if (r.target.contains("NfeConsulta")) {
      const QString chave = DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
      QString digest;
      const int cStat = Situacao(chave, digest);
      // The key's events after its protocol; a cancelled key is 101.
      QString eventos;
      bool cancelada = false;
      {
        std::lock_guard<std::mutex> l(mutex_);
        for (const TEventoLivro& e : eventos_)
          if (e.chave == chave) {
            eventos += e.proc;
            cancelada = cancelada || e.tipo == 110111;
          }
      }
      if (cStat == 100 && cancelada) {
        return TlsAnswer::Soap(RespostaSoapNFe(
            QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
            Cabecalho() + QStringLiteral("<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>41"
                                         "</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") +
            chave + QStringLiteral("</chNFe>") + ProtocoloNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"), digest) +
            eventos + QStringLiteral("</retConsSitNFe>")));
      }
      if (cStat != 100) eventos.clear();
      const QString xMotivo = cStat == 100   ? QStringLiteral("Autorizado o uso da NF-e")
                              : cStat == 217 ? QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")
                                             : QStringLiteral("Rejeição: Consumo Indevido");
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
          QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
          QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") + chave +
          QStringLiteral("</chNFe>") + (cStat == 100 ? ProtocoloNFe(chave, 100, xMotivo, digest) : QString()) + eventos +
          QStringLiteral("</retConsSitNFe>")));
    }
    return TlsAnswer::Soap("<erro/>", 500);
  }

 private:
  static QString InfEventoRetorno(const QString& chave, int tipo, int seq, int cStat, const QString& xMotivo,
                                  const QString& nProt) {
    return QStringLiteral("<infEvento>") + Cabecalho() + QStringLiteral("<cOrgao>41</cOrgao><cStat>%1</cStat><xMotivo>").arg(cStat) +
           xMotivo + QStringLiteral("</xMotivo><chNFe>") + chave + QStringLiteral("</chNFe><tpEvento>%1</tpEvento>").arg(tipo) +
           QStringLiteral("<xEvento>Evento</xEvento><nSeqEvento>%1</nSeqEvento>").arg(seq) +
           QStringLiteral("<dhRegEvento>2026-12-17T11:00:00-03:00</dhRegEvento>") +
           (nProt.isEmpty() ? QString() : QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt>")) +
           QStringLiteral("</infEvento>");
  }

  mutable std::mutex mutex_;
  std::vector<TEventoLivro> eventos_;
  int perderEventos_ = 0, pedidosEvento_ = 0, cancelamentoRepetido_ = 573;
  std::map<QString, std::pair<QString, QString>> livro_;
  std::vector<TPostagem> postagens_;
  QStringList historico_;
  int perder_ = 0, atrasar_ = 0, semSituacao_ = 0, cStatSemSituacao_ = 656;
};

}  // namespace emissornfeteste
