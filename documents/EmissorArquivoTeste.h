#pragma once
// What the tests of the NF-e emitters over the outside programs' folders
// share: the company (the key example's CNPJ in Curitiba, homologation) with
// its exchange folders in a private folder, the clock fixed at
// 2026-12-17 10:20:30 -03:00, the outside program played by
// testsupport::TProgramaEmissor as the polls' pause, and the note of key
// 41180678393592000146650010000000011028190696 loaded into the emitter.
// Used by *_test.cpp only.
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/EmissorPastasTeste.h"
#include "documents/uEnviosNFe.h"
#include "documents/uEmissorNFe.h"
#include "shell/UConfigNFe.h"
#include "testsupport/ProgramaEmissor.h"
#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

namespace emissorarquivoteste {

inline const QString kChave = QStringLiteral("41180678393592000146650010000000011028190696");
inline const QString kProtocolo = QStringLiteral("141180000000001");

using emissorpastasteste::Momento;

// The company's folders, the clock and the player, and the NF-e emitter
// freed at the end of the test.
class Pastas : public emissorpastasteste::PastasEmissor {
 public:
  ~Pastas() { TEmissorNFe::DeleteInstance(); }

  // The note of the key example loaded into the emitter (authorised with
  // its protocol when asked).
  static NotaFiscal& Nota(TEmissorNFe& e, bool autorizada = false) {
    TNotasFiscais& notas = e.GetVOZaNFe().NotasFiscais();
    notas.Clear();
    NotaFiscal& n = notas.Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Emit.CNPJCPF = Empresa.CNPJ;
    n.NFe().Ide.modelo = 65;
    n.NFe().Ide.serie = 1;
    n.NFe().Ide.nNF = 1;
    n.NFe().Ide.tpEmis = teNormal;
    if (autorizada) {
      n.NFe().procNFe.nProt = kProtocolo;
      n.NFe().procNFe.cStat = 100;
      n.NFe().procNFe.chNFe = kChave;
    }
    n.GerarXML();
    return n;
  }

  // The processed note UniNFe or the monitor leaves: the note sent and the
  // protocol of the given status for the key (the note's own by default).
  static QByteArray Processada(const QByteArray& nota, int cStat = 100, QString chave = QString()) {
    QString xml = QString::fromUtf8(nota);
    xml.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    if (chave.isEmpty()) {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).match(xml);
      chave = m.captured(1);
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            xml +
            QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") +
            chave +
            QStringLiteral("</chNFe><dhRecbto>2026-12-17T10:20:40-03:00</dhRecbto><nProt>141260000000001</nProt>"
                           "<digVal>AbCd</digVal><cStat>%1</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                           "</infProt></protNFe></nfeProc>")
                .arg(cStat))
        .toUtf8();
  }

};

// The text signed as the outside program signs what it sends: the bytes it
// was given, the signature put in before the document's end, nothing else
// of the text changed.  Signed with the certificate given, by default the
// test PKI's company certificate of the CNPJ of the note's key; KeyInfo
// carries the first autoridades of the authorities above it.
inline QString AssinadoPeloPrograma(const QByteArray& texto,
                                    const testsupport::TestPkiCertificado* assinante = nullptr, int autoridades = 0) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  if (!assinante) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Id=\"NFe\\d{6}(\\d{14})")).match(QString::fromUtf8(texto));
    assinante = &pki.DaEmpresa(m.hasMatch() ? m.captured(1) : pki.CNPJ);
  }
  TVOZaNFe nfe;
  nfe.Configuracoes().Geral().SetSSLLib(libOpenSSL);
  nfe.Configuracoes().Certificados().SetArquivoPFX(assinante->ArquivoPFX);
  nfe.Configuracoes().Certificados().SetSenha(pki.Senha);
  return testsupport::ComAutoridadesNoKeyInfo(
      nfe.SSL().Assinar(QString::fromUtf8(texto), QStringLiteral("NFe"), QStringLiteral("infNFe")),
      assinante->Autoridades.mid(0, autoridades));
}

// Who may sign the company's note in the outside program: the company's
// own certificates (the one of the company's CNPJ, a renewed one, one
// under another root in two or three levels with or without its
// authorities in KeyInfo, a branch's, the head office's for a branch's
// note) are the company's; another company's, a CPF's, a self-signed one
// without a CNPJ or with the company's are not, and recusa is the text of
// the refusal that names them.
struct TAssinante {
  const char* nome;
  const testsupport::TestPkiCertificado* certificado;
  int autoridades = 0;  // how many of its authorities KeyInfo carries
  QString emitente;     // the note's emitter's CNPJ (empty: the company's)
  QString recusa;       // empty: taken
};
inline const QString kCNPJFilial = QStringLiteral("78393592000227");
inline QByteArray SubjectDaEmpresa(const QString& cnpj) {
  return "/C=BR/O=ICP-Brasil/ST=PR/L=CURITIBA/OU=Certificado PJ A1/CN=EMPRESA " + cnpj.toLatin1() + " LTDA:" +
         cnpj.toLatin1();
}
// The company's certificate before the one it has now.
inline const testsupport::TestPkiCertificado& CertificadoAnterior() {
  return testsupport::TestPki::Instancia().Certificado(QStringLiteral("anterior-") + Empresa.CNPJ,
                                                       SubjectDaEmpresa(Empresa.CNPJ));
}
inline std::vector<TAssinante> AssinantesDaNota() {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  const QString cnpj = Empresa.CNPJ;
  const QByteArray subject = SubjectDaEmpresa(cnpj);
  const QString outro = QStringLiteral("não é de um certificado digital da empresa emitente (CNPJ %1): assinado por ").arg(cnpj);
  return {
      {"o da empresa", &pki.DaEmpresa(cnpj)},
      {"o renovado", &pki.Certificado(QStringLiteral("renovado-") + cnpj, subject)},
      {"de outra raiz, em dois níveis", &pki.DeOutraRaiz(QStringLiteral("raiz2-") + cnpj, subject, 2)},
      {"de três níveis, sem a intermediária", &pki.DeOutraRaiz(QStringLiteral("raiz3-") + cnpj, subject, 3)},
      {"de três níveis, com a intermediária", &pki.DeOutraRaiz(QStringLiteral("raiz3-") + cnpj, subject, 3), 1},
      {"o da filial", &pki.DaEmpresa(kCNPJFilial)},
      {"o da matriz numa nota da filial", &pki.DaEmpresa(cnpj), 0, kCNPJFilial},
      {"de outra empresa", &pki.Fornecedor, 0, {}, outro + QStringLiteral("FORNECEDOR TESTE LTDA, 33000167000101")},
      {"de um CPF", &pki.Certificado(QStringLiteral("pessoa"), "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=FULANO DE TAL:11144477735"),
       0, {}, outro + QStringLiteral("FULANO DE TAL, 11144477735")},
      {"autoassinado sem CNPJ", &pki.AutoAssinado, 0, {}, outro + QStringLiteral("localhost")},
      {"autoassinado com o nome e o CNPJ da empresa",
       &pki.Certificado(QStringLiteral("imitacao-") + cnpj, "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DE TESTE LTDA:" +
                                                                cnpj.toLatin1(),
                        true),
       0, {},
       QStringLiteral("o certificado que assinou é autoassinado e não foi emitido por uma autoridade certificadora "
                      "ICP-Brasil: assinado por EMPRESA DE TESTE LTDA, %1")
           .arg(cnpj)},
  };
}

// The certificates the program may be set to while the outside program
// signs: none (the program needs one only to download), the company's own,
// the one it had before.
inline std::vector<std::pair<const char*, const testsupport::TestPkiCertificado*>> CertificadosDoPrograma() {
  return {{"sem certificado no programa", nullptr},
          {"com o certificado da empresa no programa", &testsupport::TestPki::Instancia().DaEmpresa(Empresa.CNPJ)},
          {"com o certificado anterior no programa", &CertificadoAnterior()}};
}
// The paths by which the outside program's signed note reaches the
// program: the answer to the send, the situation query after a send
// without an answer, the late answer found as the next send starts.
enum TCaminhoDaNota { Envio, Consulta, Inicio };
inline const std::pair<const char*, TCaminhoDaNota> kCaminhosDaNota[] = {
    {"pela resposta ao envio", Envio}, {"pela consulta", Consulta}, {"no início do envio seguinte", Inicio}};

// What the tables of signers check of a send's result r: the company's
// signer taken (the key authorised, the note stored schema-valid and
// verifying as the outside program signed it, KeyInfo holding the signer's
// certificate alone as the authority's schema has it); any other refused
// (the key pending, the message naming the program's file and the signer).
inline void ConferirNota(const TAssinante& a, const TReturnBoolean& r, QChar situacao, const QString& chave,
                         const QString& programa, const QString& arquivo, const QByteArray& escrito,
                         const std::function<QString()>& guardada) {
  if (a.recusa.isEmpty()) {
    EXPECT_TRUE(r.Value) << r.Mensage.toStdString();
    EXPECT_FALSE(r.HasError);
    EXPECT_EQ(QChar(u'A'), situacao);
    const QString xml = guardada();
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml, a.certificado));
    QString esperado = EmissorComum::ElementoNFe(QString::fromUtf8(escrito));
    for (const QByteArray& acima : a.certificado->Autoridades.mid(0, a.autoridades))
      esperado.remove(QStringLiteral("<X509Certificate>") + QString::fromLatin1(acima) + QStringLiteral("</X509Certificate>"));
    EXPECT_EQ(EmissorComum::ElementoNFe(xml), esperado);
    return;
  }
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(QChar(u'P'), situacao);
  EXPECT_TRUE(r.Mensage.startsWith(QString::fromUtf8("A chave %1 está autorizada na SEFAZ, mas a cópia assinada que o %2 "
                                                     "deixou não foi assinada pela empresa: %3 (")
                                       .arg(chave, programa, QDir::toNativeSeparators(arquivo))))
      << r.Mensage.toStdString();
  EXPECT_TRUE(r.Mensage.contains(a.recusa)) << r.Mensage.toStdString();
}

// The certificate the program is set to (none: the settings name none).
inline void CertificadoDoPrograma(QSqlDatabase c, const testsupport::TestPkiCertificado* certificado) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  Pastas::Config(c, "NFe", "TipoCertificado", QStringLiteral("0"));
  Pastas::Config(c, "NFe", "CaminhoCertificado", certificado ? certificado->ArquivoPFX : QString());
  Pastas::Config(c, "NFe", "SenhaCertificado",
                 certificado ? ConfigNFe::ProtegerSenhaCertificado(QString::fromUtf8(pki.Senha)) : QString());
}

// Runs caso for every signer, certificate of the program and path: the
// company's CNPJ made the note's emitter's, the program set to the
// certificate, the record of posts empty.  The CNPJ is restored at the end.
inline void ParaCadaAssinante(QSqlDatabase c, const std::function<void(const TAssinante&, TCaminhoDaNota)>& caso) {
  const QString empresa = Empresa.CNPJ;
  const std::vector<TAssinante> assinantes = AssinantesDaNota();
  const auto doPrograma = CertificadosDoPrograma();
  for (const TAssinante& a : assinantes)
    for (const auto& [programa, certificado] : doPrograma)
      for (const auto& [nomeCaminho, caminho] : kCaminhosDaNota) {
        SCOPED_TRACE(std::string(a.nome) + ", " + programa + ", " + nomeCaminho);
        Empresa.CNPJ = a.emitente.isEmpty() ? empresa : a.emitente;
        CertificadoDoPrograma(c, certificado);
        QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
        QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios_textos"));
        caso(a, caminho);
      }
  Empresa.CNPJ = empresa;
}

// The text as an outside program that writes what it signs its own way
// has it: every element that opens another starts a line of its own,
// indented; no value changes.
inline QByteArray Reindentado(const QByteArray& texto) {
  QString t = QString::fromUtf8(texto);
  t.replace(QRegularExpression(QStringLiteral(">(?=<[^/?])")), QStringLiteral(">\n  "));
  return t.toUtf8();
}

// The processed note an outside program leaves once the authority
// authorised the text it signed of the bytes: the protocol of the given
// status names that signed text's digest; the note in it is that text or,
// playing a faulty program, what documento makes of the bytes.
using TDocumentoFalho = std::function<QString(const QByteArray& bytes)>;
inline QByteArray ProcessadaPeloPrograma(const QByteArray& bytes, int cStat = 100, const TDocumentoFalho& documento = {}) {
  const QString assinado = AssinadoPeloPrograma(bytes);
  const QString digest = TEnviosNFe::Digest(assinado);
  const QString nota = documento ? documento(bytes) : assinado;
  QString xml = QString::fromUtf8(Pastas::Processada(nota.toUtf8(), cStat));
  return xml.replace(QStringLiteral("<digVal>AbCd</digVal>"), QStringLiteral("<digVal>") + digest + QStringLiteral("</digVal>"))
      .toUtf8();
}

// Faulty processed files an outside program may leave of a signed text:
// the text as it was before it was signed, or a text signed over other
// content.
inline QString SemAssinatura(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
inline QString AssinadoSobreOutroTexto(const QByteArray& bytes) {
  QByteArray outro = bytes;
  outro.replace("<xNome>", "<xNome>OUTRO ");
  return AssinadoPeloPrograma(outro);
}

// How the UniNFe of the books answers an authorised send: its processed
// file (the signed text, as UniNFe does; or a faulty one made of the bytes
// it took), and whether its signed copy is kept in its store beside it.
struct TModoUni {
  TDocumentoFalho processado;
  bool copia = false;
  bool reindenta = false;  // the text is indented again before it is signed
};

// UniNFe in front of the authority's books: a send request is signed and
// posted (its answer lost when the books say so: a file of it in perdidas,
// and UniNFe's signed copy of what it sent in its store, Enviadas/<month>/
// <key>-nfe.xml), authorised into the processed file of its month (the
// signed text with the protocol and the digest the books hold), or refused
// (204, 539) through the chain of batch answers; a situation request is
// answered from the books.
inline void UniNFeDoLivro(testsupport::TProgramaEmissor& uni, emissornfeteste::LivroSefaz& livro, const QString& perdidas,
                          const TModoUni* modo = nullptr) {
  const auto sub = [](const QString& chave) { return Empresa.Enviadas + QStringLiteral("20") + chave.mid(2, 4) + u'/'; };
  const auto gravar = [](const QString& arquivo, const QString& texto) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
  };
  // A send: posted to the authority; its answer lost, or UniNFe's files of it.
  uni.Cena(QStringLiteral("-nfe.xml"), 1, {{perdidas, "{base}", [&livro, perdidas, sub, gravar, modo](const testsupport::TProgramaEmissor::TPedido& p) {
              const QString chave = p.base.left(44);
              QString xMotivo;
              bool perdida = false;
              const QByteArray bytes = modo && modo->reindenta ? Reindentado(p.bytes) : p.bytes;
              const QString assinado = AssinadoPeloPrograma(bytes);
              const int cStat = livro.Postar(chave, TEnviosNFe::Digest(assinado), xMotivo, perdida);
              if (perdida) {
                gravar(sub(chave) + chave + QStringLiteral("-nfe.xml"), assinado);
                return p.bytes;
              }
              if (cStat == 100) {
                gravar(sub(chave) + chave + QStringLiteral("-procNFe.xml"),
                       QString::fromUtf8(ProcessadaPeloPrograma(bytes, 100, modo ? modo->processado : TDocumentoFalho())));
                if (modo && modo->copia) gravar(sub(chave) + chave + QStringLiteral("-nfe.xml"), assinado);
                return p.bytes;
              }
              gravar(Empresa.Recusadas + chave + QStringLiteral("-nfe.xml"), QString::fromUtf8(p.bytes));
              gravar(Empresa.Retorno + chave + QStringLiteral("-num-lot.xml"),
                     QStringLiteral("<DadosLoteNfe><NumeroLoteGerado>7</NumeroLoteGerado></DadosLoteNfe>"));
              gravar(Empresa.Retorno + QStringLiteral("000000000000007-rec.xml"),
                     QStringLiteral("<retEnviNFe><infRec><nRec>411000000000007</nRec></infRec></retEnviNFe>"));
              gravar(Empresa.Retorno + QStringLiteral("411000000000007-pro-rec.xml"),
                     QStringLiteral("<retConsReciNFe><protNFe versao=\"4.00\"><infProt><cStat>%1</cStat><xMotivo>%2"
                                    "</xMotivo></infProt></protNFe></retConsReciNFe>")
                         .arg(cStat)
                         .arg(xMotivo));
              return p.bytes;
            }}});
  // A situation query: what the authority's books say of the key.
  uni.Cena(QStringLiteral("-ped-sit.xml"), 1, {{Empresa.Retorno, "{base}-sit.xml", [&livro](const testsupport::TProgramaEmissor::TPedido& p) {
              QString digest;
              const int cStat = livro.Situacao(p.base, digest);
              return (QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>%1</cStat><xMotivo>M%1"
                                     "</xMotivo>")
                          .arg(cStat) +
                      (cStat == 100 ? QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4"
                                                     "</verAplic><chNFe>%1</chNFe><dhRecbto>2018-06-10T10:05:00-03:00"
                                                     "</dhRecbto><nProt>141180000000099</nProt><digVal>%2</digVal>"
                                                     "<cStat>100</cStat><xMotivo>M100</xMotivo></infProt></protNFe>")
                                          .arg(p.base, digest)
                                    : QString()) +
                      QStringLiteral("</retConsSitNFe>"))
                  .toUtf8();
            }}});
}

}  // namespace emissorarquivoteste
