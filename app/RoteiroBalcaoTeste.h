#pragma once

// The counter sale's road tests at a station with a fiscal printer share the
// program as it wires itself, with its folder and the station's signing key,
// and the register's data for the coupon: one product taxed by ICMS 18% with
// its NCM, and no reduction, non-fiscal document or printer row left by other
// tests.

#include "app/UInstalarPrograma.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <optional>

namespace balcaoecfteste {

// The day's Z data as a FiscNET printer gives it (the short layout): grand
// total 15.000,00, gross sale 1.000,00, the reduction's COO 200, on that day.
inline QByteArray DadosZFiscNET(const QDate& Dia) {
  QByteArray t(468, '0');
  auto por = [&t](int pos, const QByteArray& v) { t.replace(pos - 1, v.size(), v); };
  por(3, "000000000001500000");
  por(77, "00000000100000");
  por(155, "00000000100000");
  por(451, "000200");
  por(463, Dia.toString(QStringLiteral("ddMMyy")).toLatin1());
  return t;
}

class BalcaoComECF : public vendabalcaoteste::FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    ASSERT_TRUE(pastaPrograma.isValid());
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", QFile::encodeName(pastaPrograma.path()));
    chave = pastaPrograma.filePath(QStringLiteral("chave.pem"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARV_SOURCE_DIR "/ecf/testdata/chave_teste.pem"), chave));
    QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  void TearDown() override {
    ArqAuxAtual.reset();
    FinalizarBalcao::TearDown();
    pastaDoTeste.reset();
  }
  void PrepararCadastroDoCupom() {
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("DELETE FROM aliquotas");
    Exec("INSERT INTO aliquotas (codAliquota, descricao, ordem, codCfop) VALUES ('T1800', 'ICMS 18', '01', '5102')");
    Exec("DELETE FROM ncm WHERE codNcm = '22021000'");
    Exec("INSERT INTO ncm (codNcm, descricao, pNacional, pEstadual, pMunicipal) VALUES ('22021000', 'AGUAS', 10, 18, 0)");
    Exec("UPDATE produtos SET codAliquota = 'T1800', IAT = 'A', ncm = '22021000', cstICMS = '00', cstPIS = '01', "
         "cstCOFINS = '01', cstIPI = '53', pICMS = 18, codCfop = '5102' WHERE idProduto = 1");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("DELETE FROM reducoes");
    Exec("DELETE FROM docs_nao_fiscais");
    Exec("DELETE FROM ecf");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    ASSERT_TRUE(connection().commit());
  }

  QTemporaryDir pastaPrograma;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  QString chave;
};

}  // namespace balcaoecfteste
