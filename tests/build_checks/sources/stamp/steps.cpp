void Steps() {}
