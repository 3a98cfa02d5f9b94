/*
 * Builds ready TlsAnswer values for a test server to play back. The four answer functions join
 * fixed XML, or a fixture's text, with the caller's values, wrap it through RespostaSoapMDFe under
 * the result name of the service being imitated, and hand it to TlsAnswer::Soap. ProtocoloMDFe
 * instead returns a bare fragment, to be passed to RetConsReci as its protocols. Recebido and
 * RetConsReci share one receipt number, so a poll answers for the receipt that the send handed
 * out.
 */
#pragma once
// The authority's canned MDF-e answers of the loopback server: the batch
// received (103), the receipt answer with the protocols given, an answer
// from a fixture file and the event answer.  Used by *_test.cpp only.
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "voza/base/VOZaUtilMarkup.h"

namespace mdfeteste {

using testsupport::TlsAnswer;

inline const QString kNsMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
inline const QString kReciboMDFe = QStringLiteral("411000012345678");
inline const QString kCabecalhoRetorno = QStringLiteral("<tpAmb>2</tpAmb><verAplic>RS20190610</verAplic>");

// With digVal empty the protocol echoes the manifest's own DigestValue as it stands at the call,
// so sign the manifest first; pass another digest to get a protocol that does not match it.
inline QString ProtocoloMDFe(Manifesto& m, int cStat, const QString& xMotivo, const QString& digVal = QString()) {
  // The arg call binds to the last literal alone, before xMotivo is joined, so a percent sign in
  // the reason is left as it is. The reason goes in unescaped and must already be valid XML text.
  return QStringLiteral("<protMDFe versao=\"3.00\"><infProt Id=\"MDFe941190000012345\"><tpAmb>2</tpAmb><verAplic>"
                        "RS20190610</verAplic><chMDFe>") +
         m.NumID() + QStringLiteral("</chMDFe><dhRecbto>2019-06-10T14:35:12-03:00</dhRecbto><nProt>941190000012345"
                                    "</nProt><digVal>") +
         (digVal.isEmpty() ? m.MDFe().signature.DigestValue : digVal) +
         QStringLiteral("</digVal><cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
         QStringLiteral("</xMotivo></infProt></protMDFe>");
}

inline TlsAnswer Recebido() {
  return TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retEnviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>"
                     "41</cUF><verAplic>RS20190610</verAplic><cStat>103</cStat><xMotivo>Arquivo recebido com sucesso"
                     "</xMotivo><infRec><nRec>") +
          kReciboMDFe +
          QStringLiteral("</nRec><dhRecbto>2019-06-10T14:35:00-03:00</dhRecbto><tMed>1</tMed></infRec></retEnviMDFe>"),
      QStringLiteral("mdfeRecepcaoLoteResult")));
}

// With protocolos empty the answer carries a status and no protMDFe, as for a batch that is still
// waiting or was refused whole.
inline TlsAnswer RetConsReci(int cStat, const QString& xMotivo, const QString& protocolos = QString()) {
  return TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retConsReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") +
          kCabecalhoRetorno + QStringLiteral("<nRec>") + kReciboMDFe +
          QStringLiteral("</nRec><cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
          QStringLiteral("</xMotivo><cUF>41</cUF>") + protocolos + QStringLiteral("</retConsReciMDFe>"),
      QStringLiteral("mdfeRetRecepcaoResult")));
}

// The fixture ends up inside a SOAP envelope, and XML allows a declaration only at the very start
// of a document, so it is removed first.
inline TlsAnswer RespostaFixture(const QString& fixture, const QString& resultado) {
  return TlsAnswer::Soap(RespostaSoapMDFe(RemoverDeclaracaoXML(Fixture(fixture)), resultado));
}

inline TlsAnswer RetEvento(int cStat, const QString& chave) {
  // One arg call fills both %1 marks: cStat 135 gives the status 135 and the reason "Evento 135".
  return TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento Id=\"ID"
                     "941190000099001\"><tpAmb>2</tpAmb><verAplic>RS20190612</verAplic><cOrgao>41</cOrgao><cStat>%1"
                     "</cStat><xMotivo>Evento %1</xMotivo><chMDFe>")
              .arg(cStat) +
          chave +
          QStringLiteral("</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
                         "<dhRegEvento>2019-06-12T10:00:05-03:00</dhRegEvento><nProt>941190000099001</nProt>"
                         "</infEvento></retEventoMDFe>"),
      QStringLiteral("mdfeRecepcaoEventoResult")));
}

}  // namespace mdfeteste
