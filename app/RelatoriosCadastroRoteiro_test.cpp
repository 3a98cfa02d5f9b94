// The register, process and prospection reports walked through the
// program's own wiring (InstalarPrograma, the main window's menu, the MDI at
// 1366x768 offscreen): a process created on the process screens and a visit
// whose situation is changed on the visit record appear in their reports
// opened from the menu (the report screens registered as the program's
// screen registry registers them); every report screen of this group is opened from
// its menu entry and looked at once.  Questions are answered by the hook.

#include "app/UInstalarPrograma.h"
#include "backoffice/forms/ProcessosTelasTeste.h"
#include "backoffice/forms/UProcessosTelas.h"
#include "backoffice/forms/UProspeccaoTelas.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/URegistroRelatorios.h"
#include "reports/forms/UrptProcessos.h"
#include "reports/forms/UrptProspeccao.h"
#include "shell/UConfig.h"
#include "shell/UConsultasDM1.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace roteirorelatorioscadastro {

using formsteste::Processar;
using formsteste::QuandoModal;
using formsteste::Retrato;

class RoteiroRelatoriosCadastro : public processosteste::TelasProcessosTeste {
 protected:
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("DELETE FROM acesso_operadores WHERE idOperador IN (50, 51)");
    Sql("DELETE FROM prospeccao");
    Sql("DELETE FROM pessoas WHERE idPessoa = 30");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    InstalarPrograma();
  }
  void Semear() {
    Sql("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
        "(50, 'Bia', 'bia', 'U', 0), (51, 'Caio', 'caio', 'U', 0)");
    Sql("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS')");
    Sql("INSERT INTO setores_por_operador (idOperador, idSetor, processos) VALUES (50, 1, 1)");
    Sql("INSERT INTO processos_base (idProcessoBase, descricao, praso) VALUES (1, 'LIGAR PARA O CLIENTE', 2)");
    // A visit the seller's phone sent today.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor, tpFuncionario) VALUES (30, 'ANA VENDEDORA', 'S', 'S')");
    Sql("INSERT INTO prospeccao (idProspeccao, idVendedor, status, reacao, solicitouOrcamento, dtProspeccao, "
        "hrProspeccao, nome, responsavel, obs) VALUES (1, 30, 'A', 2, 'N', CURDATE(), '09:30:00', 'PADARIA SOL', "
        "'JOAO', 'LIGAR NA SEXTA')");
    Sql("COMMIT");
  }
  relatoriosforms::GanchoPreview previews;
};

TEST_F(RoteiroRelatoriosCadastro, AProcessAndAVisitTypedOnTheirScreensAppearInTheirReports) {
  QTemporaryDir programa;
  ArquivoEmpresa = programa.filePath(QStringLiteral("TARV teste.cfg"));
  TConfigIni::DeleteInstance();
  TConfigIni* config = TConfigIni::GetInstance();
  config->SetUltChecAtualizacao(QDate::currentDate());
  config->SetBackupAutomatico(false);
  config->SetTelaInicial(0);
  // The report screens, as the program registers them for its connection.
  RegistrarRelatorios(*mdi, App());
  auto principal = std::make_unique<TfrmPrincipal>(App(), nullptr, programa.path());
  principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
  principal->EncerrarPrograma = [] {};
  TControleAcesso& acesso = *principal->UserControl1;
  acesso.VerificarUsuarioInicial();
  TResultadoLogin entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("!vexo5829&"));
  if (!entrada.Ok) entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("suporte1"));
  ASSERT_TRUE(entrada.Ok) << entrada.Mensagem.toStdString();
  if (entrada.TrocarSenha) acesso.TrocarSenha(QStringLiteral("!vexo5829&"), QStringLiteral("suporte1"), QStringLiteral("suporte1"));
  principal->Timer1Timer();
  Sql("COMMIT");
  Semear();

  // ---- "Processos" -> "Adicionar": a title, the sector, one base process.
  principal->Executar(QStringLiteral("Processos2"));
  auto* l = Aberto<TlstCriaProcessos>("TlstCriaProcessos");
  ASSERT_TRUE(l) << Textos().toStdString();
  l->BtnAdd->click();
  auto* f = Aberto<TfmdCriaProcessos>("TfmdCriaProcessos");
  ASSERT_TRUE(f) << Textos().toStdString();
  f->DBEditEx6->setText(QStringLiteral("TROCAR VITRINE"));
  consultas->zqProcessos->FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("TROCAR VITRINE"));
  f->cbSetor->setCurrentText(QStringLiteral("VENDAS [1] "));
  f->BtnAdd->click();
  auto* item = Aberto<TfchCriaProcessos>("TfchCriaProcessos");
  ASSERT_TRUE(item) << Textos().toStdString();
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    if (!lst) return m->close();
    lst->zrqAuxiliar->Locate(QStringLiteral("ID"), 1);
    lst->done(QDialog::Accepted);
  });
  item->btnSelecionarDescricao->click();
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  item->BtnOk->click();
  Processar();
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(Linhas("SELECT idProprietario FROM processos"), QStringList{"50"}) << Textos().toStdString();
  l->close();
  Processar();

  // ---- "Processos" report: the new process of Bia, opened today.
  principal->Executar(QStringLiteral("Processos3"));
  auto* rp = Aberto<TrptProcessos>("TrptProcessos");
  ASSERT_TRUE(rp) << Textos().toStdString();
  Retrato(rp, QStringLiteral("relatorio-processos"));
  rp->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << hook->texts().join(u'|').toStdString();
  const QString processos = previews.Texto(0);
  EXPECT_TRUE(processos.contains(QStringLiteral("bia"))) << processos.toStdString();
  EXPECT_TRUE(processos.contains(QStringLiteral("LIGAR PARA O CLIENTE")));
  EXPECT_TRUE(processos.contains(QStringLiteral("0 Dia")));
  rp->close();
  Processar();

  // ---- The visit: its record changes the situation to "Negociando".
  principal->Executar(QStringLiteral("Prospeco1"));
  auto* visitas = Aberto<TlstProspeccao>("TlstProspeccao");
  ASSERT_TRUE(visitas) << Textos().toStdString();
  ASSERT_TRUE(visitas->ZQMestre->Locate(QStringLiteral("nome"), QStringLiteral("PADARIA SOL")));
  visitas->BtnEdit->click();
  auto* ficha = Aberto<TfchProspeccao>("TfchProspeccao");
  ASSERT_TRUE(ficha) << Textos().toStdString();
  ficha->cbSituacao->setCurrentText(QStringLiteral("Negociando"));
  ficha->BtnOk->click();
  Processar();
  ASSERT_EQ(Linhas("SELECT status FROM prospeccao WHERE idProspeccao = 1"), QStringList{"N"})
      << hook->texts().join(u'|').toStdString();
  visitas->close();
  Processar();

  principal->Executar(QStringLiteral("Prospeco2"));
  auto* rv = Aberto<TrptProspeccao>("TrptProspeccao");
  ASSERT_TRUE(rv) << Textos().toStdString();
  Retrato(rv, QStringLiteral("relatorio-prospeccao"));
  // The support user may choose the salesperson: the button is there.
  EXPECT_TRUE(rv->btnVendedor->isEnabled());
  rv->cbSituacao->setCurrentText(QStringLiteral("Negociando"));
  rv->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u) << hook->texts().join(u'|').toStdString();
  const QString visita = previews.Texto(1);
  EXPECT_TRUE(visita.contains(QStringLiteral("ANA VENDEDORA"))) << visita.toStdString();
  EXPECT_TRUE(visita.contains(QStringLiteral("PADARIA SOL")));
  EXPECT_TRUE(visita.contains(QStringLiteral("Demonstrou Interesse")));
  EXPECT_TRUE(visita.contains(QStringLiteral("LIGAR NA SEXTA")));
  rv->close();
  Processar();

  // ---- Every report of this group from its menu entry, looked at once.
  const struct {
    const char* entrada;
    const char* classe;
  } relatorios[] = {
      {"RelaoSimplesdeProdutos1", "TrptRelacaoSimplesProduto"},
      {"ProdutosporFornecedor1", "TrptProdutoFornecedor"},
      {"PreosporProduto1", "TrptPrecosPorProduto"},
      {"Composio1", "TrptComposicao"},
      {"CustoporVeculo1", "TrptCustoVeiculo"},
      {"ProcessosporProprietrios1", "TrptProcessosPorProprietario"},
  };
  for (const auto& r : relatorios) {
    principal->Executar(QString::fromLatin1(r.entrada));
    QWidget* tela = mdi->FindForm(QString::fromLatin1(r.classe));
    Processar();
    ASSERT_NE(tela, nullptr) << r.classe << ": " << Textos().toStdString();
    Retrato(tela, QStringLiteral("relatorio-") + QString::fromLatin1(r.classe));
    tela->close();
    Processar();
  }
}

}  // namespace roteirorelatorioscadastro
