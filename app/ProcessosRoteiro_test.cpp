// An internal process walked through the program's own wiring
// (InstalarPrograma, the back office's screens in the MDI, the main window's
// menu at 1366x768 offscreen): "Processos" -> "Adicionar", a title, the
// sector and two items from base processes, saved to the least loaded
// operator of the sector (closed processes counted); the owner's reminder
// counts it and opens the maintenance screen, where the owner reads it and
// concludes both items; "Conferência de Processos" purges what was closed
// over a year ago and closes the process.  "Criação Rápida de Processos"
// opens a new process at once; the process report opened from the menu
// lists the closed process with its items.  A second road changes a visit
// on its record and finds it in the prospection report.  Questions are
// answered by the message hook.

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
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace roteiroprocessos {

using formsteste::Processar;
using formsteste::QuandoModal;
using formsteste::Retrato;

class RoteiroProcessos : public processosteste::TelasProcessosTeste {
 protected:
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("DELETE FROM acesso_operadores WHERE idOperador IN (50, 51)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    InstalarPrograma();
  }
  // Bia has two closed processes (and one closed two years ago), Caio one
  // open process he has read: Caio is the least loaded.  Written after the
  // first login, which makes the first user only in an empty register.
  void Semear() {
    Sql("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
        "(50, 'Bia', 'bia', 'U', 0), (51, 'Caio', 'caio', 'U', 0)");
    Sql("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS'), (2, 'COMPRAS')");
    Sql("INSERT INTO setores_por_operador (idOperador, idSetor, processos) VALUES (50, 1, 1), (51, 1, 1)");
    Sql("INSERT INTO processos_base (idProcessoBase, descricao, praso) VALUES (1, 'LIGAR PARA O CLIENTE', 2), "
        "(2, 'ENVIAR ORCAMENTO', 5)");
    Sql("INSERT INTO processos (idProcesso, idCriador, idProprietario, descricao) VALUES "
        "(1, 50, 50, 'VELHO'), (2, 50, 50, 'FECHADO'), (3, 50, 51, 'LIDO'), (4, 50, 50, 'ANTIGO')");
    Sql("INSERT INTO processos_historico (idProcesso, idOperador, status, dtHrRegistro) VALUES "
        "(1, 50, 1, NOW() - INTERVAL 40 DAY), (1, 50, 3, NOW() - INTERVAL 30 DAY), "
        "(2, 50, 1, NOW() - INTERVAL 40 DAY), (2, 50, 3, NOW() - INTERVAL 30 DAY), "
        "(3, 50, 1, NOW()), (3, 51, 2, NOW()), "
        "(4, 50, 1, NOW() - INTERVAL 800 DAY), (4, 50, 3, NOW() - INTERVAL 2 YEAR)");
    Sql("COMMIT");
  }
  // The main window of the program with Suporte logged in.
  void Entrar(const QTemporaryDir& programa, std::unique_ptr<TfrmPrincipal>& principal) {
    ArquivoEmpresa = programa.filePath(QStringLiteral("TARV teste.cfg"));
    TConfigIni::DeleteInstance();
    TConfigIni* config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());
    config->SetBackupAutomatico(false);
    config->SetTelaInicial(0);
    // The report screens, as the program's screen registry registers them.
    RegistrarRelatorios(*mdi, App());
    principal = std::make_unique<TfrmPrincipal>(App(), nullptr, programa.path());
    principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
    principal->EncerrarPrograma = [] {};
    TControleAcesso& acesso = *principal->UserControl1;
    acesso.VerificarUsuarioInicial();
    TResultadoLogin entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("!vexo5829&"));
    // Another road of this database may have changed the first password already.
    if (!entrada.Ok) entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("suporte1"));
    ASSERT_TRUE(entrada.Ok) << entrada.Mensagem.toStdString();
    if (entrada.TrocarSenha) acesso.TrocarSenha(QStringLiteral("!vexo5829&"), QStringLiteral("suporte1"), QStringLiteral("suporte1"));
    principal->Timer1Timer();
    Sql("COMMIT");
  }
  relatoriosforms::GanchoPreview previews;
};

TEST_F(RoteiroProcessos, AProcessCreatedDistributedReadConcludedAndClosed) {
  QTemporaryDir programa;
  std::unique_ptr<TfrmPrincipal> principal;
  Entrar(programa, principal);
  ASSERT_FALSE(HasFatalFailure());
  Semear();
  const QString suporte = IdOperadorLogado;
  ASSERT_FALSE(suporte.isEmpty());

  // ---- "Processos" -> "Adicionar": a title, the sector, two base processes.
  principal->Executar(QStringLiteral("Processos2"));
  auto* l = Aberto<TlstCriaProcessos>("TlstCriaProcessos");
  ASSERT_TRUE(l) << Textos().toStdString();
  Retrato(l, "roteiro-lista-criacao");
  l->BtnAdd->click();
  auto* f = Aberto<TfmdCriaProcessos>("TfmdCriaProcessos");
  ASSERT_TRUE(f) << Textos().toStdString();
  f->DBEditEx6->setText(QStringLiteral("TROCAR VITRINE"));
  consultas->zqProcessos->FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("TROCAR VITRINE"));
  f->cbSetor->setCurrentText(QStringLiteral("VENDAS [1] "));
  EXPECT_EQ(f->cbProprietario->currentText(), QStringLiteral("- Automático"));
  for (int base : {1, 2}) {
    f->BtnAdd->click();
    auto* item = Aberto<TfchCriaProcessos>("TfchCriaProcessos");
    ASSERT_TRUE(item) << Textos().toStdString();
    QuandoModal([base](QWidget* m) {
      auto* lst = qobject_cast<TlstAuxiliar*>(m);
      if (!lst) return m->close();
      lst->zrqAuxiliar->Locate(QStringLiteral("ID"), base);
      lst->done(QDialog::Accepted);
    });
    item->btnSelecionarDescricao->click();
    hook->Answer(IDNO);  // "Deseja inserir outro registro?"
    item->BtnOk->click();
    Processar();
  }
  Retrato(f, "roteiro-ficha-criacao");
  f->BtnOk->click();
  Processar();
  EXPECT_FALSE(Aberto<TfmdCriaProcessos>("TfmdCriaProcessos")) << Textos().toStdString();
  const QStringList criado = Linhas("SELECT idProcesso, idProprietario, descricao, idCriador FROM processos WHERE idProcesso > 4");
  ASSERT_EQ(criado.size(), 1) << Textos().toStdString();
  const QString id = criado[0].section(QStringLiteral(" | "), 0, 0);
  EXPECT_EQ(criado[0].section(QStringLiteral(" | "), 1), QStringLiteral("51 | TROCAR VITRINE | ") + suporte);
  EXPECT_EQ(Linhas(QStringLiteral("SELECT idItem, idProcessoBase, praso, descricao FROM processos_itens WHERE idProcesso = %1 ORDER BY idItem").arg(id)),
            (QStringList{"1 | 1 | 2 | LIGAR PARA O CLIENTE", "2 | 2 | 5 | ENVIAR ORCAMENTO"}));
  l->close();
  Processar();

  // ---- The owner's reminder counts it and opens the maintenance screen.
  IdOperadorLogado = QStringLiteral("51");
  EXPECT_EQ(principal->ProcessosPendentes(), 1);
  hook->Answer(IDYES);  // "Deseja visualizar os processos?"
  principal->TimerProcessosPendentesTimer();
  auto* m = Aberto<TfrmManutencaoProcessos>("TfrmManutencaoProcessos");
  ASSERT_TRUE(m) << Textos().toStdString();
  Retrato(m, "roteiro-manutencao");
  EXPECT_EQ(m->windowTitle(), QStringLiteral("Manutenção de Processos"));
  EXPECT_FALSE(m->btnEncerrar->isVisible());
  EXPECT_EQ(m->lQuantidade->text(), QStringLiteral("0001"));
  EXPECT_EQ(consultas->zqProcessos->FieldByName(QStringLiteral("idProcesso")).AsString(), id);
  m->btnMarcarComoLido->click();
  m->cbStatus->setCurrentText(QStringLiteral("Todos"));
  ASSERT_TRUE(consultas->zqProcessos->Locate(QStringLiteral("idProcesso"), id.toLongLong()));
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(consultas->zqProcessosItens->Locate(QStringLiteral("idItem"), n));
    m->BitBtn2->click();
  }
  EXPECT_EQ(principal->ProcessosPendentes(), 0);
  m->btnSair->click();
  Processar();
  ASSERT_FALSE(Aberto<TfrmManutencaoProcessos>("TfrmManutencaoProcessos"));

  // ---- "Conferência de Processos": the purge, then the closing.
  principal->Executar(QStringLiteral("ConfernciadeProcessos1"));
  auto* c = Aberto<TfrmManutencaoProcessos>("TfrmManutencaoProcessos");
  ASSERT_TRUE(c) << Textos().toStdString();
  Retrato(c, "roteiro-conferencia");
  EXPECT_EQ(c->windowTitle(), QStringLiteral("Conferência de Processos"));
  EXPECT_TRUE(c->btnEncerrar->isVisible());
  EXPECT_EQ(Linhas("SELECT idProcesso FROM processos WHERE idProcesso <= 4 ORDER BY idProcesso"),
            (QStringList{"1", "2", "3"}));
  c->cbStatus->setCurrentText(QStringLiteral("Todos"));
  ASSERT_TRUE(consultas->zqProcessos->Locate(QStringLiteral("idProcesso"), id.toLongLong()));
  hook->Answer(IDYES);  // "Deseja encerrar o processo?"
  c->btnEncerrar->click();
  EXPECT_FALSE(consultas->zqProcessos->FieldByName(QStringLiteral("dtHrEncerramento")).IsNull());
  EXPECT_EQ(Linhas(QStringLiteral("SELECT status, descricao, idOperador FROM processos_historico WHERE idProcesso = %1 ORDER BY idProcessoHistorico").arg(id)),
            (QStringList{QStringLiteral("1 | NULL | ") + suporte, "2 | Leitura do processo | 51",
                         "4 | Concluído item 1 | 51", "4 | Concluído item 2 | 51", "3 | NULL | 51"}));
  QStringList textos;
  for (consultas->zqProcessosHistorico->First(); !consultas->zqProcessosHistorico->Eof(); consultas->zqProcessosHistorico->Next())
    textos.prepend(consultas->zqProcessosHistorico->FieldByName(QStringLiteral("StatusDesc")).AsString());
  EXPECT_EQ(textos, (QStringList{"Criação", "Visualização", "Atualização", "Atualização", "Encerramento"}));
  c->btnSair->click();
  Processar();

  // ---- "Processos" report from the menu: the closed process of Caio with
  // its two items (the older processes lost their items: never listed).
  principal->Executar(QStringLiteral("Processos3"));
  auto* rp = Aberto<TrptProcessos>("TrptProcessos");
  ASSERT_TRUE(rp) << Textos().toStdString();
  Retrato(rp, "roteiro-relatorio-processos");
  rp->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Textos().toStdString();
  const QString relatorio = previews.Texto(0);
  EXPECT_TRUE(relatorio.contains(QStringLiteral("%1").arg(id.toInt(), 12, 10, QLatin1Char('0'))))
      << relatorio.toStdString();
  for (const char* t : {"caio", "LIGAR PARA O CLIENTE", "ENVIAR ORCAMENTO", "Encerrado", "0 Dia"})
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(relatorio.contains(QStringLiteral("000000000001")));
  rp->close();
  Processar();

  // ---- "Criação Rápida de Processos": a new process at once.
  IdOperadorLogado = suporte;
  auto* rapida = principal->findChild<QAction*>(QStringLiteral("CriaoRpidadeProcessos1"));
  ASSERT_TRUE(rapida);
  EXPECT_TRUE(rapida->isEnabled());
  principal->Executar(QStringLiteral("CriaoRpidadeProcessos1"));
  auto* r = Aberto<TfmdCriaProcessos>("TfmdCriaProcessos");
  ASSERT_TRUE(r) << Textos().toStdString();
  EXPECT_TRUE(r->CriacaoRapida);
  EXPECT_EQ(consultas->zqProcessos->State(), TDataSetState::dsInsert);
  EXPECT_EQ(consultas->zqProcessos->FieldByName(QStringLiteral("idCriador")).AsString(), suporte);
  r->BtnCancel->click();
  Processar();
  EXPECT_FALSE(Aberto<TfmdCriaProcessos>("TfmdCriaProcessos"));
}

// A visit the seller's phone sent today, its situation changed on the visit
// record, appears in the prospection report opened from the menu; every
// report screen of the register, process and prospection group is opened
// from its menu entry and looked at once.
TEST_F(RoteiroProcessos, AVisitChangedOnItsRecordAppearsInTheProspectionReport) {
  QTemporaryDir programa;
  std::unique_ptr<TfrmPrincipal> principal;
  Entrar(programa, principal);
  ASSERT_FALSE(HasFatalFailure());
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("DELETE FROM prospeccao");
  Sql("DELETE FROM pessoas WHERE idPessoa = 30");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor, tpFuncionario) VALUES (30, 'ANA VENDEDORA', 'S', 'S')");
  Sql("INSERT INTO prospeccao (idProspeccao, idVendedor, status, reacao, solicitouOrcamento, dtProspeccao, "
      "hrProspeccao, nome, responsavel, obs) VALUES (1, 30, 'A', 2, 'N', CURDATE(), '09:30:00', 'PADARIA SOL', "
      "'JOAO', 'LIGAR NA SEXTA')");
  Sql("COMMIT");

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
  ASSERT_EQ(Linhas("SELECT status FROM prospeccao WHERE idProspeccao = 1"), QStringList{"N"}) << Textos().toStdString();
  visitas->close();
  Processar();

  principal->Executar(QStringLiteral("Prospeco2"));
  auto* rv = Aberto<TrptProspeccao>("TrptProspeccao");
  ASSERT_TRUE(rv) << Textos().toStdString();
  Retrato(rv, "roteiro-relatorio-prospeccao");
  // Suporte may choose the salesperson.
  EXPECT_TRUE(rv->btnVendedor->isEnabled());
  rv->cbSituacao->setCurrentText(QStringLiteral("Negociando"));
  rv->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << Textos().toStdString();
  const QString visita = previews.Texto(0);
  for (const char* t : {"ANA VENDEDORA", "PADARIA SOL", "Demonstrou Interesse", "LIGAR NA SEXTA"})
    EXPECT_TRUE(visita.contains(QString::fromUtf8(t))) << t << visita.toStdString();
  rv->close();
  Processar();

  const struct {
    const char* entrada;
    const char* classe;
  } relatorios[] = {
      {"RelaoSimplesdeProdutos1", "TrptRelacaoSimplesProduto"}, {"ProdutosporFornecedor1", "TrptProdutoFornecedor"},
      {"PreosporProduto1", "TrptPrecosPorProduto"},           {"Composio1", "TrptComposicao"},
      {"CustoporVeculo1", "TrptCustoVeiculo"},                {"ProcessosporProprietrios1", "TrptProcessosPorProprietario"},
  };
  for (const auto& r : relatorios) {
    principal->Executar(QString::fromLatin1(r.entrada));
    QWidget* tela = Aberto<QWidget>(r.classe);
    ASSERT_NE(tela, nullptr) << r.classe << ": " << Textos().toStdString();
    Retrato(tela, QStringLiteral("roteiro-relatorio-") + QString::fromLatin1(r.classe));
    tela->close();
    Processar();
  }
}

}  // namespace roteiroprocessos
