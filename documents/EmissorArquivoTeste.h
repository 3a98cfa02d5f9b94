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
#include "documents/EmissorPastasTeste.h"
#include "documents/uEmissorNFe.h"
#include "testsupport/ProgramaEmissor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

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

}  // namespace emissorarquivoteste
