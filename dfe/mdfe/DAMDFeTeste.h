#pragma once
// What the DAMDFE and event-report tests share: the road manifest of the
// fixtures authorised under key 41190678393592000146580010000012341102938497,
// a component with a printer writing into a private folder, a stand-in for
// the printer output, and the texts of prepared pages.
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLClass.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace damdfeteste {

inline const QString kQRCode =
    QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=41190678393592000146580010000012341102938497&tpAmb=2");

// The authorised road manifest: plate ABC1234 of PR with one trailer, one
// driver, one NF-e to São Paulo, in production.
inline void ManifestoRodo(TMDFe& m) {
  mdfeteste::PreencherRodo(m);
  mdfeteste::Autorizar(m);
  m.infMDFe.Id = QStringLiteral("MDFe") + mdfeteste::kChave;
  m.Ide.tpAmb = taProducao;
  m.rodo.veicTracao.placa = QStringLiteral("ABC1234");
  m.rodo.veicTracao.UF = QStringLiteral("PR");
  m.rodo.veicReboque[0].placa = QStringLiteral("xyz9876");
  m.rodo.veicReboque[0].UF = QStringLiteral("SC");
  m.rodo.veicTracao.condutor[0].CPF = QStringLiteral("99999999999");
  m.infMDFeSupl.qrCodMDFe = kQRCode;
}

class SaidaDAMDFeTeste : public TRLSaida {
 public:
  void Imprimir(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override {
    Trabalhos << QStringLiteral("impresso:") + r.Titulo;
    Paginas = p;
  }
  void Visualizar(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override {
    Trabalhos << QStringLiteral("visto:") + r.Titulo;
    Paginas = p;
  }
  QStringList Trabalhos;
  QList<TRLPaginaPreparada> Paginas;
};

inline QStringList TextosDaPagina(const TRLPaginaPreparada& p) {
  QStringList r;
  for (const TRLItem& i : p.Itens)
    if (i.Tipo == TRLItem::itTexto) r << i.Texto;
  return r;
}

inline const TRLItem* ItemDeTexto(const TRLPaginaPreparada& p, const QString& texto) {
  for (const TRLItem& i : p.Itens)
    if (i.Tipo == TRLItem::itTexto && i.Texto == texto) return &i;
  return nullptr;
}

// The component with its printer linked, writing PDFs into a private folder.
class DAMDFeComponente : public mdfeteste::FusoDosTestes {
 protected:
  void SetUp() override {
    FusoDosTestes::SetUp();
    TRLReport::RegistrarSaida(&saida);
    damdfe.SetVOZaMDFe(&mdfe);
    damdfe.SetPathPDF(dir.path());
    damdfe.MostraPreview = false;
    damdfe.Sistema = QStringLiteral("Tarv PDV");
    mdfe.Configuracoes().Arquivos().SetPathSalvar(dir.filePath(QStringLiteral("docs")));
  }
  void TearDown() override {
    TRLReport::RegistrarSaida(nullptr);
    FusoDosTestes::TearDown();
  }
  TMDFe& Carregar() {
    TMDFe& m = mdfe.Manifestos().Add().MDFe();
    ManifestoRodo(m);
    return m;
  }

  QTemporaryDir dir;
  SaidaDAMDFeTeste saida;
  TVOZaMDFe mdfe;
  TVOZaMDFeDAMDFeRL damdfe;
};

}  // namespace damdfeteste
