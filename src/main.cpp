#include "app/CZelkoraApp.h"

int main(int argc, char* argv[])
{
    return zelkora::CZelkoraApp::run(argc, argv);
}
