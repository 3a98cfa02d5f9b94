#pragma once
// What the MDF-e emitter tests share: the company and folders of the
// folder emitters' tests, the MDF-e emitter freed at the end of each test,
// and the fixtures' road manifest (key 41190678393592000146580010000012341102938497)
// loaded into the emitter.  Used by *_test.cpp only.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "documents/EmissorPastasTeste.h"
#include "documents/uEmissorMDFe.h"
#include "testsupport/TestDatabase.h"

namespace emissormdfeteste {

inline const QString kChave = mdfeteste::kChave;
inline const QString kProtocolo = QStringLiteral("941190000012345");

class PastasMDFe : public emissorpastasteste::PastasEmissor {
 public:
  ~PastasMDFe() { TEmissorMDFe::DeleteInstance(); }

  // The fixtures' manifest as the only one of the emitter (authorised with
  // its protocol when asked).
  static Manifesto& Carregar(TEmissorMDFe& e, bool autorizado = true) {
    TManifestos& lote = e.GetVOZaMDFe().Manifestos();
    lote.Clear();
    Manifesto& m = lote.Add();
    mdfeteste::PreencherRodo(m.MDFe());
    if (autorizado) {
      m.MDFe().procMDFe.nProt = kProtocolo;
      m.MDFe().procMDFe.cStat = 100;
      m.MDFe().procMDFe.chMDFe = kChave;
    }
    m.GerarXML();
    return m;
  }
};

// A database with the settings table and the company's folders.
class BancoEmissorMDFe : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase c = connection();
    emissorpastasteste::ConfiguracoesVazias(c);
    fuso_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  void TearDown() override {
    ObterTimeZoneConf().Assign(fuso_);
    DatabaseTest::TearDown();
  }
  TEmissorMDFe& Emissor(int emissor, uEmissorMDFe::TTipoOperacao op = uEmissorMDFe::toEmissao) {
    pastas.Preparar(connection(), emissor);
    TEmissorMDFe& e = TEmissorMDFeFactory::GetEmissorMDFe(connection(), op);
    e.GetVOZaMDFe().Configuracoes().WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    return e;
  }

  PastasMDFe pastas;
  testsupport::TProgramaEmissor& programa = pastas.programa;

 private:
  TTimeZoneConf fuso_;
};

}  // namespace emissormdfeteste
